// The sheet view of the preview: zoom, placing, scrolling, dragging, the view
// flags and the picture of a layout.

#include "PreviewFixture.h"

#include "Class_tlumaczenie.h"

#include "Registry.h"
#include "SettingsValues.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QWheelEvent>

// Tests of TForm4 that start from one known cutting result. They call the form's commands and
// mouse handlers directly and read the scroll bars, the picture and the shared Host afterwards.
class SheetViewTest : public PreviewTest {
protected:
    // Puts one sheet with two parts and an offcut into Host.Sheets and opens it in a preview. The
    // second part starts at 720, which is 10 + 700 plus a gap of 10.
    TForm4* FilledPreview() {
        AddResult(
            *Host.Sheets, QStringLiteral("Płyta"), QStringLiteral("MDF"),
            {{QStringLiteral("Bok lewy"), 700, 500, 10, 10}, {QStringLiteral("Półka"), 600, 400, 720, 10}},
            {{QStringLiteral("Odpad 1"), 1400, 1500, 1330, 520}});
        // The window has to exist before the result is shown, as the tests go on working with this
        // form. The check is an EXPECT because an ASSERT cannot be used in a function that returns
        // a value.
        TForm4* form = MakePreview();
        EXPECT_EQ(ShowOptimisationResult(Host), 1);
        return form;
    }
};

// Follows the five zoom steps through a panel of 1000 x 800. A picture that fits is centred, with
// halves rounded up: at 525 the left edge is (1000 - 525) / 2 = 237.5, so 238. A picture larger
// than the panel starts at 0 in that direction and gets a scroll bar.
TEST_F(SheetViewTest, ZoomStepsSizeAndPlaceThePicture) {
    TForm4* form = FilledPreview();
    form->Panel10->resize(1000, 800);

    struct Case {
        void (TForm4::*command)();
        int index;
        int size;
        QPoint corner;
        bool verticalBar, horizontalBar;
        // A bar's range is what sticks out of the panel plus 50: at 875 it is 875 - 800 + 50 =
        // 125, at 1400 it is 650 down and 450 across.
        int verticalMax, horizontalMax; // -1: not looked at
    };
    const Case cases[] = {
        {&TForm4::Przywr1Click, 0, 400, {300, 200}, false, false, -1, -1},
        {&TForm4::N751Click, 1, 525, {238, 138}, false, false, -1, -1},
        {&TForm4::Wydokuj1Click, 2, 700, {150, 50}, false, false, -1, -1},
        {&TForm4::N1251Click, 3, 875, {63, 0}, true, false, 125, -1},
        {&TForm4::N2001Click, 4, 1400, {0, 0}, true, true, 650, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        (form->*c.command)();
        EXPECT_EQ(Host.Zoom, c.index);
        EXPECT_EQ(form->Image1->geometry(), QRect(c.corner, QSize(c.size, c.size)));
        EXPECT_EQ(form->Image1->Picture.size(), QSize(c.size, c.size));
        // isHidden() tells whether the bar itself was hidden, while isVisible() would also be
        // false whenever the window around it is not shown.
        EXPECT_EQ(!form->ScrollBar1->isHidden(), c.verticalBar);
        EXPECT_EQ(!form->ScrollBar2->isHidden(), c.horizontalBar);
        if (c.verticalMax >= 0) {
            EXPECT_EQ(form->ScrollBar1->maximum(), c.verticalMax);
        }
        if (c.horizontalMax >= 0) {
            EXPECT_EQ(form->ScrollBar2->maximum(), c.horizontalMax);
        }
    }

    // The drawing stores its scale on the sheet: 1400 pixels for 2800 mm.
    EXPECT_FLOAT_EQ(Host.Sheets->Sheets[0].Scale, 0.5f);

    // 200 % in a panel of 900 x 600.
    form->Panel10->resize(900, 600);
    // The command runs again after the resize, so the ranges belong to the new panel: 1400 - 600 +
    // 50 = 850 and 1400 - 900 + 50 = 550.
    form->N2001Click();
    EXPECT_EQ(form->ScrollBar1->maximum(), 850);
    EXPECT_EQ(form->ScrollBar2->maximum(), 550);
    EXPECT_EQ(form->Image1->pos(), QPoint(0, 0));

    // A step outside 0..4 leaves the view alone.
    form->ApplyZoomIndex(7);
    EXPECT_EQ(form->Image1->width(), 1400);
    EXPECT_EQ(Host.Zoom, 4);
}

// Wheel and drag both end in the scroll bars' values, and the picture's position is the negative
// of those values. At the smallest zoom the picture of 400 fits in 900 x 600, so the first wheel
// event must change nothing.
TEST_F(SheetViewTest, WheelAndDragScrollOnlyWhereThereIsSomethingToScroll) {
    TForm4* form = FilledPreview();
    form->Panel10->resize(900, 600);
    form->Przywr1Click();
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form, &down);
    EXPECT_EQ(form->ScrollBar1->value(), 0);

    form->N2001Click();
    // One wheel step of 120 moves the view by 10. The same event object can be sent twice, as
    // sendEvent delivers it at once and does not take it over.
    QApplication::sendEvent(form, &down);
    EXPECT_EQ(form->ScrollBar1->value(), 10);
    EXPECT_EQ(form->Image1->y(), -10);
    QWheelEvent up(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(form, &up);
    // The second step up starts from 0 and must stop there and not go negative.
    QApplication::sendEvent(form, &up);
    EXPECT_EQ(form->ScrollBar1->value(), 0);

    // A right-button drag does nothing; a left-button drag moves the view
    // with the pointer from where the button went down.
    form->Image1MouseDown(Qt::RightButton, 100, 100);
    // Treated as a drag, this move of 40 across and 60 down would set the vertical bar to 60.
    form->Image1MouseMove1(140, 160);
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    form->Image1MouseDown(Qt::LeftButton, 100, 100);
    // From the press at 100, 100 the pointer goes 10 right and 30 down, so the bars take 10 and 30
    // and the picture shifts the opposite way, to -10, -30.
    form->Image1MouseMove1(110, 130);
    EXPECT_EQ(form->ScrollBar1->value(), 30);
    EXPECT_EQ(form->ScrollBar2->value(), 10);
    EXPECT_EQ(form->Image1->pos(), QPoint(-10, -30));
    // The pointer is now 20 below the point of the press, so the bar comes back from 30 to 20.
    form->Image1MouseMove1(115, 120);
    EXPECT_EQ(form->ScrollBar1->value(), 20);
    form->Image1MouseUp(Qt::LeftButton, 115, 120);
    EXPECT_FALSE(form->Dragging());
}

// The flags have to reach the picture at once and the registry when the window closes. Each flag
// changed here ends up opposite to its default, so a second window that merely took the defaults
// would fail.
TEST_F(SheetViewTest, ViewFlagsChangeTheDrawingAndOutliveTheWindow) {
    TForm4* form = FilledPreview();
    // A copy of the image, which keeps its pixels when the form draws a new picture; the
    // comparisons below depend on that.
    const QImage full = form->Image1->Picture;

    form->Pokaodpady1->trigger();
    const QImage withoutOffcuts = form->Image1->Picture;
    EXPECT_NE(withoutOffcuts, full);
    form->Drukujnazwyformatek1->trigger();
    EXPECT_NE(form->Image1->Picture, withoutOffcuts);
    const QImage plain = form->Image1->Picture;
    // Shading of the parts is for print only, so the picture on screen must stay the same pixel
    // for pixel.
    form->Zaciemniajformatkinawydruku1->trigger();
    EXPECT_EQ(form->Image1->Picture, plain);
    form->KreskujFormatki = true;
    form->SortujNumerowanieWierszami = false;
    // Closing the window comes before the registry is read: the test expects the values to be
    // stored by then.
    form->reject();

    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), false));
    EXPECT_EQ(registry.TryReadBool(QStringLiteral("PokazOdpady")), false);
    EXPECT_EQ(registry.TryReadBool(QStringLiteral("PokazNazwyFormatek")), false);
    // The test has not touched this flag or PokazWymiaryOdpadow, yet they are expected in the
    // registry with their default values.
    EXPECT_EQ(registry.TryReadBool(QStringLiteral("ZaznaczOkleinowanie")), true);
    EXPECT_EQ(registry.TryReadBool(QStringLiteral("ZaciemniajFormatkiNaWydruku")), true);
    EXPECT_EQ(registry.TryReadBool(QStringLiteral("PokazWymiaryOdpadow")), false);

    // A second window on the same Host. It has to find the flags in the stored settings, including
    // the two plain fields that have no menu action here.
    TForm4 next(&Host);
    EXPECT_FALSE(next.Pokaodpady1->isChecked());
    EXPECT_FALSE(next.Drukujnazwyformatek1->isChecked());
    EXPECT_TRUE(next.Zaznaczrodzajeoklein1->isChecked());
    EXPECT_TRUE(next.Zaciemniajformatkinawydruku1->isChecked());
    EXPECT_TRUE(next.KreskujFormatki);
    EXPECT_FALSE(next.SortujNumerowanieWierszami);
}

// The defaults that the test above departs from. They show only when no earlier window has stored
// its flags. No result is shown here, so the picture keeps its design size.
TEST_F(SheetViewTest, FreshWindowHasTheDefaultFlags) {
    TForm4 form(&Host);
    EXPECT_TRUE(form.Drukujnazwyformatek1->isChecked());
    EXPECT_TRUE(form.Pokaodpady1->isChecked());
    EXPECT_FALSE(form.Pokawymiaryodpad1->isChecked());
    EXPECT_TRUE(form.Zaznaczokleinowaniekrawdzi1->isChecked());
    EXPECT_TRUE(form.Zaznaczrodzajeoklein1->isChecked());
    EXPECT_FALSE(form.Zaciemniajformatkinawydruku1->isChecked());
    EXPECT_FALSE(form.KreskujFormatki);
    EXPECT_TRUE(form.SortujNumerowanieWierszami);
    EXPECT_EQ(form.Image1->size(), QSize(TForm4::DesignImageSize, TForm4::DesignImageSize));
}

// At 200 % the picture on screen measures 1400 pixels, but the file has to be 700 x 700. After
// saving, the picture on screen is also 700 wide, while Host.Zoom still holds step 4.
TEST_F(SheetViewTest, PictureIsSavedAt700PixelsWhateverTheZoom) {
    TForm4* form = FilledPreview();
    form->N2001Click();
    QString offeredFilter;
    const QString jpeg = scratch(QStringLiteral("rozkroj.jpg"));
    // Stands in for the file dialog: it gets the filter text, sets the number of the chosen
    // filter, counted from 1, and returns the path. It holds references to locals, so it is
    // removed before the test ends.
    TForm4::SetPictureDialog([&](const QString& filter, int& index) {
        offeredFilter = filter;
        index = 1;
        return jpeg;
    });
    form->Zapiszobrazrozkroju1->trigger();
    EXPECT_EQ(offeredFilter, QStringLiteral("Pliki graficzne *.jpg|*.jpg|Pliki graficzne *.bmp|*.bmp"));
    QImageReader reader(jpeg);
    // QImageReader checks the content of the file, so a bitmap saved under a .jpg name would not
    // pass as jpeg.
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.size(), QSize(700, 700));
    EXPECT_EQ(form->Image1->width(), 700);
    EXPECT_EQ(Host.Zoom, 4);

    const QString bmp = scratch(QStringLiteral("rozkroj.bmp"));
    TForm4::SetPictureDialog([&](const QString&, int& index) {
        index = 2;
        return bmp;
    });
    form->Zapiszobrazrozkroju1Click();
    EXPECT_EQ(QImageReader(bmp).format(), QByteArray("bmp"));

    // A folder that does not exist: the failure is reported.
    TForm4::SetPictureDialog([&](const QString&, int& index) {
        index = 1;
        return scratch(QStringLiteral("brak/rozkroj.jpg"));
    });
    form->Zapiszobrazrozkroju1Click();
    // An ASSERT, since back() on an empty list of messages is undefined.
    ASSERT_FALSE(Messages::shown().empty());
    EXPECT_EQ(Messages::shown().back().icon, Messages::Icon::Error);
    TForm4::SetPictureDialog({});
}

// The filter decides the format, and the name adapts to it. A fitting extension stays, whatever
// its case, and .jpeg counts as fitting for JPEG. Any other extension is kept as part of the name:
// "zly.jpg" with the bitmap filter becomes "zly.jpg.bmp".
TEST_F(SheetViewTest, PictureFormatFollowsTheFilterAndTheNameGetsItsExtension) {
    TForm4* form = FilledPreview();
    const struct {
        const char* typed;
        int filter;
        const char* saved;
        const char* format;
    } cases[] = {
        {"bez", 2, "bez.bmp", "bmp"},          {"bez2", 1, "bez2.jpg", "jpeg"},
        {"duze.BMP", 2, "duze.BMP", "bmp"},    {"zly.jpg", 2, "zly.jpg.bmp", "bmp"},
        {"foto.jpeg", 1, "foto.jpeg", "jpeg"}, {"obraz.bmp", 1, "obraz.bmp.jpg", "jpeg"},
    };
    for (const auto& c : cases) {
        TForm4::SetPictureDialog([&](const QString&, int& index) {
            index = c.filter;
            return scratch(QString::fromLatin1(c.typed));
        });
        form->Zapiszobrazrozkroju1Click();
        const QString saved = scratch(QString::fromLatin1(c.saved));
        EXPECT_EQ(QImageReader(saved).format(), QByteArray(c.format)) << c.typed;
        // Where the name was completed, nothing may be left under the name as typed.
        if (QString::fromLatin1(c.typed) != QString::fromLatin1(c.saved)) {
            EXPECT_FALSE(QFile::exists(scratch(QString::fromLatin1(c.typed)))) << c.typed;
        }
    }
    TForm4::SetPictureDialog({});
}

// PATH points to a folder that this test does not create, so none of the calculator programs can
// be found through it.
TEST_F(SheetViewTest, TheCalculatorCommandSaysSoWhenNoCalculatorIsFound) {
    TForm4* form = MakePreview();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", scratch(QStringLiteral("nothing-here")).toLocal8Bit());
    Messages::clearShown();
    form->ToolButton2->click();
    // PATH belongs to the whole process, so it is restored before the checks: a failing ASSERT
    // leaves the test at once and would otherwise pass the changed value on to later tests.
    qputenv("PATH", path);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].caption, UserText(480));
    EXPECT_EQ(Messages::shown()[0].text,
              UserText(480) + QStringLiteral(": ") + UserText(61) +
                  QStringLiteral(" (gnome-calculator, kcalc, galculator, mate-calc, xcalc)"));
}
