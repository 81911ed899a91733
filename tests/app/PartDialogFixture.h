/*
 * Lets the part dialog run without the main window. RecordingPartHost supplies three part lists
 * and small dictionaries, and notes the owners' follow-up calls in Calls, so a test can check who
 * was told and in which order. PartDialogFixture installs the host and the Polish locale before a
 * test and undoes both afterwards.
 */
#pragma once

#include "Class_formatki.h"
#include "Edit_format.h"
#include "TestEnvironment.h"

#include <QLocale>
#include <QStringList>

// A host of the part dialog that keeps three part lists and records the
// owners' follow-ups in the order they come.
class RecordingPartHost : public TPartDialogHost {
public:
    RecordingPartHost() {
        PartNamesStore = {QStringLiteral("Formatka"), QStringLiteral("Bok"), QStringLiteral("Wieniec")};
        MaterialsStore = {QStringLiteral("Nieokreślony"), QStringLiteral("Biały"), QStringLiteral("Dąb")};
        // Kinds and widths belong together by position, so "ABS 2" at index 3 has the width
        // "23,5". Both lists need the same length and order.
        EdgeKindsStore = {QStringLiteral("Nieokreślona"), QStringLiteral("PCV 1"), QStringLiteral("PCV 2"),
                          QStringLiteral("ABS 2")};
        EdgeWidthsStore = {QStringLiteral("0"), QStringLiteral("19"), QStringLiteral("22"),
                           QStringLiteral("23,5")};
        ScalingGroupsStore = {QStringLiteral("Nieokreślona"), QStringLiteral("Front")};
    }
    bool GroupingOn() override { return Grouping; }
    ListaFormatek* TargetList(TPartTarget target) override {
        const int at = int(target);
        // Null for a target outside 0 to 2 or one switched off in Present. The list stays the
        // host's own.
        return at >= 0 && at < 3 && Present[at] ? &Lists[at] : nullptr;
    }
    void ClearRunStatistics() override { Calls << QStringLiteral("ClearRunStatistics"); }
    QString ShownCabinetName() override { return QStringLiteral("Szafka 60"); }
    void RefreshProjectParts() override { Calls << QStringLiteral("RefreshProjectParts"); }
    void SaveCabinetParts() override { Calls << QStringLiteral("SaveCabinetParts"); }
    void RefreshCabinetLists() override { Calls << QStringLiteral("RefreshCabinetLists"); }
    void RefreshPartsStock() override { Calls << QStringLiteral("RefreshPartsStock"); }
    void CollectEdgeBandKinds(QStringList& list) override {
        for (const QString& kind : ExtraKinds)
            if (!list.contains(kind, Qt::CaseInsensitive)) list.append(kind);
    }

    ListaFormatek Lists[3];
    bool Present[3] = {true, true, true};
    bool Grouping = false;
    QStringList ExtraKinds;
    QStringList Calls;
};

class PartDialogFixture : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        savedLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        SetPartDialogHost(&host);
    }
    void TearDown() override {
        // The dialog's global pointer is cleared here because the host is a member and dies with
        // the fixture.
        SetPartDialogHost(nullptr);
        QLocale::setDefault(savedLocale_);
        TestEnvironment::TearDown();
    }

    RecordingPartHost host;

private:
    QLocale savedLocale_;
};
