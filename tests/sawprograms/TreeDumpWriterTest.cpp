/*
 * Checks that the program text a test writer collects equals the dump of the plan's tree. A plan
 * is filled with cuts and useful parts and then built; the root from that build goes to the
 * writer, and Dump of the same root supplies the expected text. The cases are a tree with several
 * cuts, a sheet that stays one node, and an empty root.
 */
#include "Tcutmanager.h"
#include "Tsawprogramgeneratortest.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TCutManagerPtr examplePlan() {
    auto plan = std::make_shared<TCutManager>(2800, 2070, 10, 10, 10, 10, 4);
    plan->AddCut(1210, 10, 1210, 2060, 1);
    plan->AddCut(10, 810, 1210, 810, 2);
    plan->AddCut(1010, 10, 1010, 810, 3);
    plan->AddUseful("A", 10, 10, 1000, 800, 0, 0, 0, 0, "", "", "", "");
    // B starts one kerf past the cut at 810, so its y is 814, and its height of 1246 ends it at
    // 2060, the sheet's 2070 less 10.
    plan->AddUseful("B", 10, 814, 1200, 1246, 0, 0, 0, 0, "", "", "", "");
    plan->Build();
    return plan;
}

std::string dumpOf(const TCutPartPtr& root) {
    std::ostringstream out;
    TCutPart::Dump(root, out);
    return out.str();
}

} // namespace

TEST(TreeDumpWriter, ProgramIsTheDumpOfTheTree) {
    const TCutManagerPtr plan = examplePlan();
    const std::string before = dumpOf(plan->Root);

    TSawProgramGeneratorTest writer;
    EXPECT_EQ(writer.GetProgramText(), "");
    plan->GenerateProgram(writer);
    EXPECT_EQ(writer.GetProgramText(), before);
    // Searching backwards from position 0 can match only at the beginning, so this is a
    // starts-with test.
    EXPECT_EQ(writer.GetProgramText().rfind("strip\nlevel: 0\nx: 0\ny: 0\nwidth: 2790\n", 0), 0u);

    // The tree is only read: a second writer on it gives the same text.
    TSawProgramGeneratorTest second;
    plan->GenerateProgram(second);
    EXPECT_EQ(second.GetProgramText(), before);
    EXPECT_EQ(dumpOf(plan->Root), before);
}

TEST(TreeDumpWriter, SingleNodeTree) {
    TCutManager plan(1000, 500, 0, 0, 0, 0, 4);
    plan.Build();
    TSawProgramGeneratorTest writer;
    plan.GenerateProgram(writer);
    EXPECT_EQ(writer.GetProgramText(), "useful: \nlevel: 0\nx: 0\ny: 0\nwidth: 1000\nheight: 500\n"
                                       "cut direction: V\ncut value: -\ncuts:\n=========================\n");
}

TEST(TreeDumpWriter, EmptyRootLeavesTheTextEmpty) {
    // A plan that was never built hands over an empty root.
    TCutManager unbuilt(2800, 2070, 10, 10, 10, 10, 4);
    unbuilt.AddCut(1210, 10, 1210, 2060, 1);
    TSawProgramGeneratorTest writer;
    unbuilt.GenerateProgram(writer);
    EXPECT_EQ(writer.GetProgramText(), "");

    // A writer used again on an empty root does not keep an old program.
    TSawProgramGeneratorTest reused;
    examplePlan()->GenerateProgram(reused);
    // Without text here the emptiness check below would prove nothing.
    ASSERT_FALSE(reused.GetProgramText().empty());
    reused.Generate(nullptr, 4);
    EXPECT_EQ(reused.GetProgramText(), "");
}
