#include "FileDialog.h"
#include "ModalDialog.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFileDialog>

namespace {

class FileDialogTest : public TestEnvironment {};

// Never the program's working folder (a source checkout, a build folder):
// the folder last used for that kind of file, else the given fallback, else
// the home folder.
TEST_F(FileDialogTest, StartsInTheLastFolderOfItsKindElseTheFallbackElseHome) {
    const QString projects = scratch(QStringLiteral("PROJEKTY"));
    const QString imports = scratch(QStringLiteral("listy"));
    ASSERT_TRUE(QDir().mkpath(projects));
    ASSERT_TRUE(QDir().mkpath(imports));
    EXPECT_EQ(FileDialogs::StartFolder(FileDialogFolder::TextImports), QDir::homePath());
    EXPECT_EQ(FileDialogs::StartFolder(FileDialogFolder::ProjectFiles, projects), projects);

    FileDialogs::RememberFolder(FileDialogFolder::TextImports, imports + QStringLiteral("/szafa.txt"));
    EXPECT_EQ(FileDialogs::StartFolder(FileDialogFolder::TextImports, projects), imports);
    // Each kind keeps its own folder.
    EXPECT_EQ(FileDialogs::StartFolder(FileDialogFolder::Workbooks), QDir::homePath());
    // A folder that is gone is not offered.
    ASSERT_TRUE(QDir(imports).removeRecursively());
    EXPECT_EQ(FileDialogs::StartFolder(FileDialogFolder::TextImports, projects), projects);
}

TEST_F(FileDialogTest, ADialogOpensThereWithItsProposedNameAndKeepsTheFolderChosen) {
    const QString exports = scratch(QStringLiteral("eksport"));
    ASSERT_TRUE(QDir().mkpath(exports));
    FileDialogs::RememberFolder(FileDialogFolder::ProjectFiles, exports);
    TFileDialog dialog(TFileDialog::Kind::Save, FileDialogFolder::ProjectFiles);
    dialog.Filter = QStringLiteral("Projekty programu Tarnik|*.tnp");
    dialog.FileName = QStringLiteral("Kuchnia.tnp");
    const QString other = scratch(QStringLiteral("inne"));
    ASSERT_TRUE(QDir().mkpath(other));
    const OnModal<QFileDialog> save([&](QFileDialog& d) {
        EXPECT_EQ(d.directory().absolutePath(), exports);
        EXPECT_EQ(d.selectedFiles().value(0), exports + QStringLiteral("/Kuchnia.tnp"));
        d.selectFile(other + QStringLiteral("/Kuchnia.tnp"));
        static_cast<QDialog&>(d).accept();
    });
    ASSERT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.FileName, other + QStringLiteral("/Kuchnia.tnp"));
    EXPECT_EQ(FileDialogs::StartFolder(FileDialogFolder::ProjectFiles), other);
}

} // namespace
