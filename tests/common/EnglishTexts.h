#pragma once

#include "Class_tlumaczenie.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// The program's texts in English from the language file built beside the
// tests, for as long as this lives: a text that a window takes from the
// language file then differs from a Polish one written into the code.
// programFolder is the test's own program folder (with a trailing '/').
class EnglishTexts {
public:
    explicit EnglishTexts(const QString& programFolder) {
        const QString built = QCoreApplication::applicationDirPath() + u'/';
        for (const QString& name : {QStringLiteral("libtranslator.so"), QStringLiteral("translation.xgz")}) {
            QFile::remove(programFolder + name);
            EXPECT_TRUE(QFile::copy(built + name, programFolder + name)) << name.toStdString();
        }
        QFile settings(programFolder + QStringLiteral("jezyk.ini"));
        EXPECT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("[jezyki]\ndomyslny=lang1\nile=2\nlang0=Polski\nlang1=English\n");
        settings.close();
        auto* client = new TXMLTlumaczenie(programFolder, QStringLiteral("TARNIK"));
        EXPECT_TRUE(client->SelectLanguage());
        TLUM.reset(client);
    }
    ~EnglishTexts() { TLUM.reset(); }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;
};
