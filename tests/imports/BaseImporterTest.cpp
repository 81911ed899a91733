/*
 * Checks how parts are imported from an Access database, from single field texts up to the whole
 * import window. The first tests call the readers of edge and grain texts and the naming of stored
 * assignments directly. The others drive a real form through its widgets: a database is opened, a
 * table selected, fields are assigned to properties, and the checked preview rows become parts in
 * the list given to the form. Properties are named by their index in form.Properties, and 0 to 3
 * must all be assigned before Button2 is enabled. Assignments outlive the form, so a later form
 * can find them again.
 */
#include "Baseimporter.h"
#include "AccessDatabase.h"
#include "ImportSettings.h"
#include "Messages.h"
#include "ModalDialog.h"
#include "Registry.h"
#include "TestData.h"
#include "TestEnvironment.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

class BaseImporterTest : public TestEnvironment {
protected:
    // The databases are released first, while the environment they were opened in still stands.
    void TearDown() override {
        Access::releaseDatabases();
        TestEnvironment::TearDown();
    }

    // Opens database in the window through its file dialog.
    bool open(TBaseImporterForm1& form, const QString& database) {
        // Must exist before OpenDatabase is called, because that call does not return until its
        // modal dialog is closed; the handler picks the file and accepts from inside it.
        const OnModal<QFileDialog> choose([&](QFileDialog& d) {
            d.selectFile(database);
            // QFileDialog declares accept as protected, but it is public in QDialog. The call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog&>(d).accept();
        });
        return form.OpenDatabase();
    }
    // ASSERT_EQ needs a function returning void and leaves only this helper, not the test that
    // called it.
    static void selectTable(TBaseImporterForm1& form, const QString& table) {
        const auto found = form.ListBox1->findItems(table, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << table.toStdString();
        form.ListBox1->setCurrentItem(found[0]);
    }
    // Column 0 of VL1 holds the field names and column 1 their combo boxes. An unknown field is
    // noted as a failure and gives row 0, so the test runs on with a valid row.
    static int row(TBaseImporterForm1& form, const QString& field) {
        for (int r = 0; r < form.VL1->rowCount(); ++r)
            if (form.VL1->item(r, 0)->text() == field) return r;
        ADD_FAILURE() << "no field " << field.toStdString();
        return 0;
    }
    static QComboBox* pick(TBaseImporterForm1& form, const QString& field) {
        return qobject_cast<QComboBox*>(form.VL1->cellWidget(row(form, field), 1));
    }
    // property is an index into form.Properties. If the box does not offer that name, findText
    // gives -1 and the box is left without a choice.
    static void assign(TBaseImporterForm1& form, const QString& field, int property) {
        QComboBox* box = pick(form, field);
        box->setCurrentIndex(box->findText(form.Properties[property]));
    }
};

} // namespace

TEST_F(BaseImporterTest, EdgeNotationOfTheTwoBandingFields) {
    struct Case {
        QString length, width;
        const char* sides; // l p g d
        QString edgeText;
    };
    // A leading "-" or "1*" bands one side, "=" or "2*" two, and the rest is the kind. The length
    // field sets L and P, the width field G and D: "1*PCV" with "2*ABS" gives 1011 and "PCV|ABS".
    // Without a mark there is neither side nor kind, and a mark alone bands its side but leaves
    // the text empty, even without the bar.
    const Case cases[] = {
        {u"-PCV 2mm"_s, u""_s, "1000", u"PCV 2mm|"_s},
        {u"=PCV"_s, u""_s, "1100", u"PCV|"_s},
        {u"2*PCV"_s, u""_s, "1100", u"PCV|"_s},
        {u"1*PCV"_s, u"2*ABS"_s, "1011", u"PCV|ABS"_s},
        {u"PCV"_s, u""_s, "0000", u""_s},
        {u""_s, u"-ABS"_s, "0010", u"|ABS"_s},
        {u"=PCV"_s, u"=ABS"_s, "1111", u"PCV|ABS"_s},
        {u"-"_s, u""_s, "1000", u""_s},
    };
    for (const Case& c : cases) {
        const TEdgeNotation e = ReadEdgeNotation(c.length, c.width);
        // Joined into one string, so a failure shows all four sides at once, in the order L, P, G,
        // D.
        const std::string sides =
            std::string(e.L ? "1" : "0") + (e.P ? "1" : "0") + (e.G ? "1" : "0") + (e.D ? "1" : "0");
        EXPECT_EQ(sides, c.sides) << c.length.toStdString() << " / " << c.width.toStdString();
        EXPECT_EQ(e.EdgeText, c.edgeText) << c.length.toStdString() << " / " << c.width.toStdString();
    }
    // With the width field empty all four sides carry the kind, only l is banded.
    ListaFormatek list;
    const TEdgeNotation e = ReadEdgeNotation(u"-PCV 2mm"_s, u""_s);
    // The text passed on is "PCV 2mm|", with nothing after the bar for the sides of the width.
    list.AddPart(u"Bok"_s, 560, 720, 1, 0, e.L, e.P, e.G, e.D, u"Buk"_s, e.EdgeText, 0, 0);
    const formatka& part = list.Parts[0];
    EXPECT_EQ(part.EdgeKindL, u"PCV 2mm"_s);
    EXPECT_EQ(part.EdgeKindP, u"PCV 2mm"_s);
    EXPECT_EQ(part.EdgeKindG, u"PCV 2mm"_s);
    EXPECT_EQ(part.EdgeKindD, u"PCV 2mm"_s);
}

TEST_F(BaseImporterTest, GrainFieldNumbersAndMarks) {
    // The marks "-" and "|" mean the same as 1 and 2. Anything else gives 0, also a number out of
    // range such as 5.
    const std::pair<QString, int32_t> cases[] = {{u"1"_s, 1}, {u"2"_s, 2}, {u"0"_s, 0}, {u"5"_s, 0},
                                                 {u"|"_s, 2}, {u"-"_s, 1}, {u"x"_s, 0}, {u""_s, 0}};
    for (const auto& [text, grain] : cases)
        EXPECT_EQ(ReadGrainField(text), grain) << text.toStdString();
}

TEST_F(BaseImporterTest, AssignmentNamesAreOneSettingWhateverTheNamesHold) {
    // The table name is full of characters that a settings store could take for separators or
    // syntax.
    const QString name = TBaseImporterForm1::AssignmentValueName(u"/dane/baza.mdb"_s, u"a/b\\c=d;[e]"_s);
    // Sum of the path's bytes times its length.
    int sum = 0;
    for (const char c : QByteArray("/dane/baza.mdb"))
        sum += c;
    // The path has 14 bytes, hence the factor. Then come the file name without its extension and
    // the table name unchanged.
    EXPECT_EQ(name, QString::number(sum * 14) + u"_baza_a/b\\c=d;[e]"_s);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(ImportSettings::DatabaseImportKey), true));
    registry.WriteBinaryData(name, QByteArray("x"));
    // Exactly one value under its full name and no subkey: the slash and backslash have not split
    // it. This relies on the key being empty at the start of the test.
    EXPECT_EQ(registry.GetValueNames(), QStringList{name});
    EXPECT_EQ(registry.TryReadBinaryData(name), QByteArray("x"));
    EXPECT_TRUE(registry.GetKeyNames().isEmpty());
}

TEST_F(BaseImporterTest, FieldsAssignedToPropertiesFillThePreviewAndImportCheckedRows) {
    ListaFormatek parts;
    TBaseImporterForm1 form(parts);
    ASSERT_TRUE(open(form, AccessSample("nwind.mdb")));
    EXPECT_GE(form.ListBox1->count(), 9);
    // A table name with a blank is one identifier.
    selectTable(form, u"Order Details"_s);
    EXPECT_GT(form.VL1->rowCount(), 0);
    selectTable(form, u"Products"_s);
    ASSERT_GT(form.VL1->rowCount(), 5);
    EXPECT_FALSE(form.Button2->isEnabled());

    assign(form, u"ProductName"_s, 0);
    assign(form, u"UnitsInStock"_s, 1);
    // "Długość" taken by one field is offered to no other.
    EXPECT_FALSE(form.VL1GetPickList(row(form, u"ReorderLevel"_s)).contains(form.Properties[1]));
    // The field that holds the property must still be offered it, or its own choice would vanish
    // from its list.
    EXPECT_TRUE(form.VL1GetPickList(row(form, u"UnitsInStock"_s)).contains(form.Properties[1]));
    assign(form, u"ReorderLevel"_s, 2);
    // Three of the four needed properties are not enough.
    EXPECT_FALSE(form.Button2->isEnabled());
    assign(form, u"CategoryID"_s, 3);
    EXPECT_TRUE(form.Button2->isEnabled());
    // Asserted, not just expected, because the rows are read by index below.
    ASSERT_EQ(form.ListView1->topLevelItemCount(), 77);
    const QTreeWidgetItem* first = form.ListView1->topLevelItem(0);
    EXPECT_EQ(first->text(0), u"Chai"_s);
    EXPECT_EQ(first->text(1), u"39"_s);
    EXPECT_EQ(first->text(2), u"10"_s);
    EXPECT_EQ(first->text(3), u"1"_s);
    EXPECT_EQ(first->checkState(0), Qt::Checked);

    // A fractional length reads as 0 and its row is unchecked.
    pick(form, u"UnitsInStock"_s)->setCurrentIndex(0);
    EXPECT_FALSE(form.Button2->isEnabled());
    assign(form, u"UnitPrice"_s, 1);
    EXPECT_TRUE(form.Button2->isEnabled());
    EXPECT_EQ(form.ListView1->topLevelItem(0)->text(1), u"18"_s);
    const auto gumbo = form.ListView1->findItems(u"Chef Anton's Gumbo Mix"_s, Qt::MatchExactly);
    ASSERT_EQ(gumbo.size(), 1);
    const QTreeWidgetItem* fractional = gumbo[0];
    EXPECT_EQ(fractional->text(1), u"0"_s);
    EXPECT_EQ(fractional->checkState(0), Qt::Unchecked);

    // Counted from the preview before the import, so the test need not know how many products have
    // a fractional price.
    int checked = 0;
    for (int i = 0; i < form.ListView1->topLevelItemCount(); ++i)
        checked += form.ListView1->topLevelItem(i)->checkState(0) == Qt::Checked;
    // The handler is called directly, as the form is never shown; its outcome is read from the
    // dialog result.
    form.Button2Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(parts.Count(), checked);
    EXPECT_EQ(parts.Parts[0].Name, u"Chai"_s);
    // The length is now the UnitPrice of 18, no longer the 39 of UnitsInStock that was assigned
    // first.
    EXPECT_EQ(parts.Parts[0].NetLength, 18);
    EXPECT_EQ(parts.Parts[0].NetWidth, 10);
    // No field was assigned to the material, so the part gets the default name.
    EXPECT_EQ(parts.Parts[0].Material, u"Nieokreślony"_s);
}

TEST_F(BaseImporterTest, TheAssignmentIsRememberedPerDatabasePathAndTable) {
    {
        // This form goes away at the end of the block without an import, so the assignment must be
        // kept even if Button2 is never used.
        ListaFormatek parts;
        TBaseImporterForm1 form(parts);
        ASSERT_TRUE(open(form, AccessSample("nwind.mdb")));
        selectTable(form, u"Products"_s);
        assign(form, u"ProductName"_s, 0);
        assign(form, u"UnitsInStock"_s, 1);
        assign(form, u"ReorderLevel"_s, 2);
        assign(form, u"CategoryID"_s, 3);
    }
    ListaFormatek parts;
    TBaseImporterForm1 again(parts);
    ASSERT_TRUE(open(again, AccessSample("nwind.mdb")));
    selectTable(again, u"Products"_s);
    EXPECT_EQ(pick(again, u"UnitsInStock"_s)->currentText(), again.Properties[1]);
    EXPECT_EQ(pick(again, u"CategoryID"_s)->currentText(), again.Properties[3]);
    // The remembered choices count like fresh ones: the button is enabled and the preview filled
    // without another pick.
    EXPECT_TRUE(again.Button2->isEnabled());
    EXPECT_EQ(again.ListView1->topLevelItemCount(), 77);
    // Another table starts without one.
    selectTable(again, u"Order Details"_s);
    EXPECT_FALSE(again.Button2->isEnabled());

    // The same table in a database at another path starts without one.
    const QString copy = scratch(u"nwind.mdb"_s);
    ASSERT_TRUE(QFile::copy(AccessSample("nwind.mdb"), copy));
    TBaseImporterForm1 other(parts);
    ASSERT_TRUE(open(other, copy));
    selectTable(other, u"Products"_s);
    // An empty choice; QString compares null and empty strings as equal.
    EXPECT_EQ(pick(other, u"UnitsInStock"_s)->currentText(), QString());
    EXPECT_FALSE(other.Button2->isEnabled());
}

TEST_F(BaseImporterTest, AFileThatIsNoDatabaseIsReportedAndNotOpened) {
    const QString path = scratch(u"zla.mdb"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("to nie jest baza");
    // Closed before the form opens it, so that the text is on disk and not in the buffer.
    file.close();
    // Drops earlier messages, so the count below is of this attempt alone.
    Messages::clearShown();
    ListaFormatek parts;
    TBaseImporterForm1 form(parts);
    EXPECT_FALSE(open(form, path));
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_TRUE(Messages::shown()[0].text.contains(path));
}

// Field names are shown whole in the editor, and the preview's eight column
// titles fit its width.
TEST_F(BaseImporterTest, FieldNamesAndPreviewTitlesAreShownWhole) {
    ListaFormatek parts;
    TBaseImporterForm1 form(parts);
    ASSERT_TRUE(open(form, AccessSample("nwind.mdb")));
    selectTable(form, u"Products"_s);
    // The form is shown first, as widths are only settled once the widgets are laid out.
    form.show();
    EXPECT_GE(form.VL1->columnWidth(0), form.VL1->fontMetrics().horizontalAdvance(u"QuantityPerUnit"_s));
    EXPECT_GT(form.VL1->width(), form.ListBox1->width());
    QTreeWidget* preview = form.ListView1;
    const int last = preview->columnCount() - 1;
    // The start of the last column plus the width of its title must lie within the visible area;
    // the columns before it then lie within it too.
    EXPECT_LE(preview->header()->sectionPosition(last) +
                  preview->fontMetrics().horizontalAdvance(form.Properties[last]),
              preview->viewport()->width());
}
