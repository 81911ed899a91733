#pragma once

#include "PrintTarget.h"
#include "ReportCanvas.h"
#include "TestEnvironment.h"

#include <QList>
#include <QString>

#include <algorithm>

// A recorded A4 page at 300 dots per inch with a canvas over it, and ways to
// read back what was printed.
class PrintCanvasTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        canvas.Font.Name = QStringLiteral("DejaVu Sans Mono");
        canvas.Font.Size = 10;
        canvas.Brush.Style = bsClear;
        ASSERT_TRUE(canvas.Begin());
        // Where a text printed at the origin's top lands: the recording keeps
        // the base line, so every expected top is shifted by the ascent.
        canvas.TextOut(0, 0, QStringLiteral("probe"));
        ascent = int(target.Records().last().Points.first().y()) - canvas.Origin().y();
    }

    // The texts printed, with the top of their cells in page pixels.
    struct Printed {
        int Page;
        QString Text;
        int X;
        int Top;
    };
    QList<Printed> Texts() const {
        QList<Printed> out;
        for (const TPrintRecord& r : target.Records())
            if (r.Op == QStringLiteral("text") && r.Text != QStringLiteral("probe"))
                out.append({r.Page, r.Text, int(r.Points.first().x()), int(r.Points.first().y()) - ascent});
        return out;
    }
    const Printed* Find(const QString& text) const {
        static QList<Printed> cache;
        cache = Texts();
        const auto it =
            std::find_if(cache.cbegin(), cache.cend(), [&](const Printed& p) { return p.Text == text; });
        return it == cache.cend() ? nullptr : &*it;
    }
    QList<QLineF> Lines() const {
        QList<QLineF> out;
        for (const TPrintRecord& r : target.Records())
            if (r.Op == QStringLiteral("line")) out.append(QLineF(r.Points[0], r.Points[1]));
        return out;
    }

    TRecordingPrintTarget target{QSizeF(210, 297), 5, 300};
    TReportCanvas canvas{target};
    int ascent = 0;
};
