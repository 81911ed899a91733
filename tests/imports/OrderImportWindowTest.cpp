/*
 * Drives the order import window without a user: a base with two described cabinets is written to
 * disk, an order is put straight into the window's lists, and the tests call its click handlers. A
 * click on the import button asks a question through Messages, collects and scales the cabinets'
 * parts, and hands them to AddOrderToProject, which here fills project_ and extras_. The module is
 * shared through the global BazyVN, so it has to exist before the window and outlast it. Further
 * tests cover reading order files and databases, sorting the orders, and opening a cabinet by
 * double click.
 */
#include "Class_tlumaczenie.h"
#include "KitchenFixtures.h"
#include "LanguageFileTexts.h"
#include "Lista_zlecen.h"
#include "Messages.h"
#include "Modul_bazvn.h"
#include "OrderImport.h"
#include "StorageFileWriter.h"
#include "TestData.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// A kitchen base with two cabinet descriptions sharing one material, and the
// order import window over one order file of both cabinets.
class OrderImportWindowTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        module_ = std::make_unique<TBazyVN>();
        // Must be set before describe, which saves through this opener.
        module_->OpenCabinetBase = [](const QString& path) { return KitchenFixtures::open(path); };
        // The global only borrows the module; module_ stays its owner.
        BazyVN = module_.get();
        module_->DescriptionBaseName = u"KUCHNIE"_s;
        describe(u"D60"_s, {{u"Bok"_s, 564, 720, 2, 36}, {u"Półka"_s, 300, 500, 0, 0}}, u"Zawias"_s);
        describe(u"G40"_s, {{u"Wieniec"_s, 364, 300, 2, 36}}, u"Nóżka"_s);

        window_ = std::make_unique<TImpZlec>();
        TImpZlec::struktura_zlecenia order;
        order.Name = u"Kuchnia Kowalskich"_s;
        order.PersonName = u"Anna Nowak"_s;
        order.BaseName = u"KUCHNIE"_s;
        order.IsFile = 1;
        order.ClientFirstName = u"Jan"_s;
        order.ClientSurname = u"Kowalski"_s;
        order.DesignerId = u"P7"_s;
        order.OrderNumber = u"Z/12"_s;
        // The rows are made from Orders, so the vector is filled first and the row selected last.
        // Import and double click both work on the selected row.
        window_->Orders = {order};
        window_->AppendNewOrderRows();
        window_->ListaZ->setCurrentItem(window_->ListaZ->topLevelItem(0));
        // The order lists D60 100 mm wider than the base, G40 in its size.
        window_->Cabinets = {
            {u"D60"_s,
             {{u"X"_s, 600}, {u"Y"_s, 560}, {u"H"_s, 720}, {u"SX"_s, 700}, {u"SY"_s, 560}, {u"SH"_s, 720}},
             {}},
            {u"G40"_s,
             {{u"X"_s, 400}, {u"Y"_s, 300}, {u"H"_s, 720}, {u"SX"_s, 400}, {u"SY"_s, 300}, {u"SH"_s, 720}},
             {}}};
        // The target is built anew at each call and copies substitute_ then, so a test can set or
        // change its answer at any time before the click. It has to set one if parts will arrive,
        // because an empty std::function throws when called.
        window_->AddOrderToProject = [this](OrderImport::Collected& collected) {
            return OrderImport::AddToProject(collected, {&project_, &extras_, false, substitute_});
        };
        // Tests count the messages from here on, so none from the setup may remain.
        Messages::clearShown();
    }
    void TearDown() override {
        // The responder is global and would otherwise carry over into the next test.
        Messages::setResponder({});
        // Window first, then the global pointer, then the module, so that the window never sees a
        // dead module. The SQLite connections close only after the last user of them is gone.
        window_.reset();
        BazyVN = nullptr;
        module_.reset();
        KitchenFixtures::closeConnections();
        TestEnvironment::TearDown();
    }

    // The catalogue size of a part, the cabinet dimension its width follows (2 is the width, 0
    // none) and the share of that dimension that stays fixed.
    struct Board {
        QString name;
        int32_t width, length, widthRule, widthFixed;
    };
    // CabinetParts and CabinetExtras act as a work area: they are emptied, filled for one cabinet
    // and saved, so without the clearing the second cabinet would also get the first one's parts.
    void describe(const QString& cabinet, const std::vector<Board>& boards, const QString& extra) {
        module_->CabinetParts.Clear();
        module_->CabinetExtras.Clear();
        for (const Board& b : boards) {
            const int i = module_->CabinetParts.AddPart(b.name, b.width, b.length, 1, 0, true, false, false,
                                                        false, u"Biały 18"_s, u"ABS|||"_s, b.widthFixed, 0);
            // AddPart returns the index of the new part. The reference is taken afresh in each
            // pass, as adding another part may move the list.
            formatka& part = module_->CabinetParts.Parts[size_t(i)];
            part.CabinetName = cabinet;
            part.WidthScaleRule = b.widthRule;
            part.EdgeKindL = u"ABS"_s;
        }
        module_->CabinetExtras.Add(extra, u"szt"_s, 2.5f, QString(), 2);
        module_->SaveCabinetParts();
    }

    // Gives the same answer to each message, questions and notices alike.
    void answerSourceQuestion(int answer) {
        Messages::setResponder([answer](const Messages::Request&) { return answer; });
    }

    std::unique_ptr<TBazyVN> module_;
    std::unique_ptr<TImpZlec> window_;
    ListaFormatek project_;
    ListaDodatkow extras_;
    std::function<bool(TextImport::SubstitutionMap&, TextImport::SubstitutionMap&)> substitute_;
};

// With yes as the answer, names gain the cabinet and, if it was scaled, the ordered size. D60
// grows from 600 to 700, so its side becomes 564 + 100 * 564 / (600 - 36) = 664, while the shelf
// with rule 0 stays at 300. G40 is ordered in its own size and gets no size in the name.
TEST_F(OrderImportWindowTest, AddingBringsScaledPartsWithTheSubstitutedMaterial) {
    QStringList offered;
    substitute_ = [&offered](TextImport::SubstitutionMap& materials, TextImport::SubstitutionMap&) {
        for (const auto& [from, to] : materials)
            offered << from;
        materials[u"Biały 18"_s] = u"Kaszmir 18"_s;
        return true;
    };
    answerSourceQuestion(Messages::mrYes);
    window_->SpeedButton1Click();

    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, UserText(134) + u" ?"_s);
    // Three parts from two cabinets share the board, yet it is offered once.
    EXPECT_EQ(offered, QStringList{u"Biały 18"_s});
    ASSERT_EQ(project_.Count(), 3);
    const formatka& side = project_.Parts[0];
    EXPECT_EQ(side.Name, u"Bok (D60, 700x560x720)"_s);
    EXPECT_EQ(side.NetWidth, 664);
    EXPECT_EQ(side.NetLength, 720);
    EXPECT_EQ(side.Material, u"Kaszmir 18"_s);
    EXPECT_EQ(side.Customer2, u"Jan"_s);
    EXPECT_EQ(side.OrderNumber, u"Z/12"_s);
    EXPECT_EQ(project_.Parts[1].Name, u"Półka (D60, 700x560x720)"_s);
    EXPECT_EQ(project_.Parts[1].NetWidth, 300);
    EXPECT_EQ(project_.Parts[2].Name, u"Wieniec (G40)"_s);
    EXPECT_EQ(project_.Parts[2].NetWidth, 364);
    EXPECT_TRUE(project_.Parts[2].CabinetInfo.isEmpty());
    for (const formatka& part : project_.Parts)
        EXPECT_EQ(part.Material, u"Kaszmir 18"_s);
    EXPECT_EQ(extras_.Count(), 2);
}

// The answer no affects only the names; the side is still scaled to 664.
TEST_F(OrderImportWindowTest, NamesStayWithoutTheSourceAndCancelChangesNothing) {
    answerSourceQuestion(Messages::mrNo);
    substitute_ = [](TextImport::SubstitutionMap&, TextImport::SubstitutionMap&) { return true; };
    window_->SpeedButton1Click();
    ASSERT_EQ(project_.Count(), 3);
    EXPECT_EQ(project_.Parts[0].Name, u"Bok"_s);
    EXPECT_EQ(project_.Parts[0].NetWidth, 664);

    // The project is not emptied in between, so the second click has to leave the three parts and
    // two extras of the first one as they are.
    ListaFormatek before = project_;
    substitute_ = [](TextImport::SubstitutionMap&, TextImport::SubstitutionMap&) { return false; };
    window_->SpeedButton1Click();
    EXPECT_EQ(project_.Parts, before.Parts);
    EXPECT_EQ(extras_.Count(), 2);
}

TEST_F(OrderImportWindowTest, AnOrderThatBringsNothingOffersNoSubstitutionAndSaysSo) {
    // A cabinet of neither a description nor a cut list.
    window_->Cabinets = {{u"BRAK"_s, {}, {}}};
    // Two equal parts are in the project so that any merging on this path would show in the
    // comparison.
    project_.AddPartSimple(u"Stara"_s, 100, 100, 1);
    project_.AddPartSimple(u"Stara"_s, 100, 100, 1);
    const ListaFormatek before = project_;
    int offered = 0;
    substitute_ = [&offered](TextImport::SubstitutionMap&, TextImport::SubstitutionMap&) {
        ++offered;
        return true;
    };
    answerSourceQuestion(Messages::mrNo);
    // The expected notice is a Polish literal, so these texts must stay loaded until the end of
    // the test.
    const LanguageFileTexts polish(programFolder(), 0);
    window_->SpeedButton1Click();
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(project_.Parts, before.Parts);
    EXPECT_EQ(extras_.Count(), 0);
    // The first message is the question about the names; the notice follows once nothing was
    // collected.
    ASSERT_EQ(Messages::shown().size(), 2u);
    EXPECT_EQ(Messages::shown()[1].text, u"Zlecenie Kuchnia Kowalskich nie zawiera formatek."_s);
}

TEST_F(OrderImportWindowTest, ACabinetOfTheUserBasesCutListComesInWhateverTheCaseOfItsFolder) {
    answerSourceQuestion(Messages::mrNo);
    substitute_ = [](TextImport::SubstitutionMap&, TextImport::SubstitutionMap&) { return true; };
    // Each spelling gets a base folder of its own, so on a file system that tells case apart the
    // cut list can only be found by a search that ignores it.
    for (const QString& spelling : {u"Rozkroj"_s, u"rozkroj"_s, u"ROZKROJ"_s}) {
        const QString base = scratch(u"u-"_s + spelling + u'/');
        // The cut list shares the name kuchnia with the order file below and holds the cabinet N80
        // that the order asks for.
        KitchenFixtures::writeFile(base + spelling + u"/kuchnia.cxl"_s,
                                   R"(<XMLROOT><SZAFKA name="N80"><P allowcut="true"><NAME>Bok</NAME>)"
                                   R"(<WIDTH>500</WIDTH><HEIGHT>700</HEIGHT></P></SZAFKA></XMLROOT>)");
        const QString order = base + u"kuchnia.dat"_s;
        KitchenFixtures::writeFile(
            order, StorageFileWriter::file(
                       "NAZWARYSUNKU=Kuchnia\r\n",
                       {{"WYCENA", R"(<XMLROOT><WYCENA><NSZ NAZWASZAFKI="N80" SZX="80" SZY="56" SZH="72"/>)"
                                   R"(</WYCENA></XMLROOT>)" +
                                       QByteArray(160, ' ')}}));
        // Bases is filled by hand in place of a scan; the 1 marks a user base, and UdbDir points
        // to the same folder.
        module_->Bases = {{base, UserText(330), 1, UserText(330)}};
        module_->UdbDir = base;
        window_->Orders[0].SourcePath = order;
        // Reads the order file and fills the cabinet list that the import then works through.
        window_->ShowOrderCabinets();
        ASSERT_EQ(window_->ListSzafki->count(), 1) << spelling.toStdString();
        EXPECT_EQ(window_->ListSzafki->item(0)->text(), u"N80"_s);

        // Emptied in each round, so the count of 1 belongs to the current spelling.
        project_.Clear();
        window_->SpeedButton1Click();
        ASSERT_EQ(project_.Count(), 1) << spelling.toStdString();
        EXPECT_EQ(project_.Parts[0].Name, u"Bok"_s);
        EXPECT_EQ(project_.Parts[0].NetWidth, 500);
        EXPECT_EQ(project_.Parts[0].NetLength, 700);
    }
}

TEST_F(OrderImportWindowTest, ThePriceDatabaseIsCopiedWhileTheWindowKeepsAnswering) {
    const QString base = scratch(u"k/"_s);
    QDir().mkpath(base);
    ASSERT_TRUE(QFile::copy(AccessSample("DateTestDatabase.mdb"), base + u"cennik_m.mdb"_s));
    module_->OpenCabinetBase = [](const QString& path) { return Access::database(path); };
    // With IsFile at 0 the source path is taken as a database and not as an order file.
    window_->Orders[0].IsFile = 0;
    window_->Orders[0].SourcePath = base + u"cennik_m.mdb"_s;
    bool answered = false;
    // A timer of 0 ms fires only when events are processed. If it has fired by the time
    // ShowOrderCabinets returns, the call itself kept the event loop running while it waited. The
    // busy cursor must be set during that time and gone afterwards.
    QTimer::singleShot(0, window_.get(), [&] {
        answered = true;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    });
    window_->ShowOrderCabinets();
    EXPECT_TRUE(answered);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Access::hasCopy(base + u"cennik_m.mdb"_s));

    // The copy is kept: the next look waits for nothing.
    answered = false;
    QTimer::singleShot(0, window_.get(), [&] { answered = true; });
    window_->ShowOrderCabinets();
    // Nothing processed events this time, so the call returned without waiting.
    EXPECT_FALSE(answered);
    // Lets the pending timer fire while the variable it refers to still exists.
    QCoreApplication::processEvents();
    Access::releaseDatabases();
}

// Not even the question may appear when no order is selected.
TEST_F(OrderImportWindowTest, WithoutASelectedOrderNothingHappens) {
    window_->ListaZ->clearSelection();
    window_->SpeedButton1Click();
    EXPECT_TRUE(Messages::shown().empty());
    EXPECT_EQ(project_.Count(), 0);
}

TEST_F(OrderImportWindowTest, SortingFlipsOneToggleForAllColumns) {
    TImpZlec::struktura_zlecenia a, b, c;
    a.Name = u"B"_s;
    a.FileTime = 30;
    b.Name = u"A"_s;
    b.FileTime = 10;
    c.Name = u"B"_s;
    c.FileTime = 20;
    window_->Orders = {a, b, c};
    // The rows are removed and not made again here, so the click itself has to build them from
    // Orders.
    window_->ListaZ->clear();
    // Each row keeps the index of its order in Orders, so the sequence can be read without
    // comparing texts.
    auto order = [this] {
        std::vector<int> rows;
        for (int i = 0; i < window_->ListaZ->topLevelItemCount(); ++i)
            rows.push_back(window_->ListaZ->topLevelItem(i)->data(0, Qt::UserRole).toInt());
        return rows;
    };
    // Odd clicks sort downwards and even ones upwards, whichever column is hit. The first gives B,
    // B, A, the second exactly the reverse, and the third, on the time column, 30, 20, 10.
    window_->ListaZColumnClick(0);
    EXPECT_EQ(order(), (std::vector<int>{2, 0, 1}));
    window_->ListaZColumnClick(0);
    EXPECT_EQ(order(), (std::vector<int>{1, 0, 2}));
    window_->ListaZColumnClick(2);
    EXPECT_EQ(order(), (std::vector<int>{0, 2, 1}));
    window_->Orders.clear();
    // Without orders there is nothing to sort, but the fourth click still flips the toggle, which
    // is then back at false.
    window_->ListaZColumnClick(1);
    EXPECT_EQ(window_->ListaZ->topLevelItemCount(), 0);
    EXPECT_FALSE(window_->SortToggle);
}

// A double click switches to the base the cabinet belongs to, calls OpenCabinet there and returns
// to the base selected before.
TEST_F(OrderImportWindowTest, DoubleClickOpensTheCabinetInTheOrdersBaseAndSelectsTheFormerBaseAgain) {
    module_->Bases = {{scratch(u"k/"_s), u"KUCHNIE"_s, 0, u"KUCHNIE"_s},
                      {scratch(u"i/"_s), u"INNA"_s, 0, u"INNA"_s},
                      {scratch(u"u/"_s), u"MOJE"_s, 1, u"MOJE"_s}};
    module_->UdbDir = scratch(u"u/"_s);
    // The spaces and the tab around the name must not keep the base from being found.
    window_->Orders[0].BaseName = u" KUCHNIE\t"_s;
    // The mark behind S30 has to be cut off before opening. The value 1 under BAZA sends the
    // second cabinet to the user base, 0 leaves it in the order's base.
    window_->Cabinets.push_back({u"S30 ("_s + UserText(235) + u')', {{u"BAZA"_s, 0}}, {}});
    window_->Cabinets.push_back({u"W\u0142asna"_s, {{u"BAZA"_s, 1}}, {}});
    struct Opened {
        QString name;
        QString base;
    };
    std::vector<Opened> opened;
    window_->OpenCabinet = [&](const QString& name) {
        // Notes the base that is current during the call, since by the end the former one is
        // selected again.
        opened.push_back({name, module_->Bases[size_t(module_->CurrentBase)].name});
        return true;
    };
    // Showing the order's cabinets again afterwards empties the list.
    const std::vector<TBazyVN::TOrderCabinet> listed = window_->Cabinets;
    auto doubleClick = [this, &listed](int entry) {
        window_->Cabinets = listed;
        window_->ListSzafki->clear();
        for (const TBazyVN::TOrderCabinet& cabinet : listed)
            window_->ListSzafki->addItem(cabinet.line);
        // A negative entry leaves nothing selected, and the window then opens an empty name in the
        // order's base.
        if (entry >= 0) window_->ListSzafki->item(entry)->setSelected(true);
        window_->ListSzafkiDblClick();
    };

    struct Case {
        int entry;
        QString wanted;
        QString base;
    };
    const Case cases[] = {{2, u"S30"_s, u"KUCHNIE"_s},
                          {0, u"D60"_s, u"KUCHNIE"_s},
                          {3, u"W\u0142asna"_s, u"MOJE"_s},
                          {-1, QString(), u"KUCHNIE"_s}};
    for (const Case& c : cases) {
        // INNA is neither the order's base nor the user base, so each case has to switch and come
        // back to index 1.
        module_->SelectBase(1);
        opened.clear();
        doubleClick(c.entry);
        ASSERT_EQ(opened.size(), 1u) << c.entry;
        EXPECT_EQ(opened[0].name, c.wanted);
        EXPECT_EQ(opened[0].base, c.base);
        EXPECT_EQ(module_->CurrentBase, 1);
    }
    EXPECT_TRUE(Messages::shown().empty());

    // The window's own base is taken as it is.
    module_->DescriptionBaseName = u"KUCHNIE"_s;
    module_->CurrentBase = 1;
    opened.clear();
    doubleClick(0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].base, u"INNA"_s);
}

// No bases are listed here, so the name cannot be resolved and an error naming it takes the place
// of opening.
TEST_F(OrderImportWindowTest, DoubleClickOnACabinetOfAnUnknownBaseOnlyTellsSo) {
    window_->Orders[0].BaseName = u"BRAK"_s;
    module_->DescriptionBaseName = u"KUCHNIE"_s;
    bool opened = false;
    window_->OpenCabinet = [&](const QString&) { return opened = true; };
    window_->ListSzafki->addItem(u"D60"_s);
    window_->ListSzafki->item(0)->setSelected(true);
    answerSourceQuestion(Messages::mrOk);
    window_->ListSzafkiDblClick();
    EXPECT_FALSE(opened);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, u"Nie znaleziono bazy: BRAK"_s);
    EXPECT_EQ(Messages::shown()[0].caption, u"Brak bazy"_s);
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Error);

    // Without a selected order the double click does nothing, so the count stays at 1.
    window_->ListaZ->clearSelection();
    window_->ListSzafkiDblClick();
    EXPECT_EQ(Messages::shown().size(), 1u);
}

// For a look at the window: TARNIK_SCREENSHOT_DIR names where its picture
// goes.
TEST_F(OrderImportWindowTest, PictureOfAnOpenOrder) {
    const QByteArray folder = qgetenv("TARNIK_SCREENSHOT_DIR");
    // An empty value is treated like a missing one, so ordinary runs skip this test.
    if (folder.isEmpty()) GTEST_SKIP() << "no TARNIK_SCREENSHOT_DIR";
    // The list is filled by hand, because the order in the fixture has no source to read its
    // cabinets from.
    for (const TBazyVN::TOrderCabinet& cabinet : window_->Cabinets)
        window_->ListSzafki->addItem(cabinet.line);
    window_->ListSzafki->addItem(u"S30 ("_s + UserText(235) + u')');
    window_->resize(800, 400);
    window_->show();
    // Saving creates no folder, so the one named must already exist.
    EXPECT_TRUE(window_->grab().save(QString::fromLocal8Bit(folder) + u"/order-import-window.png"_s));
}

} // namespace
