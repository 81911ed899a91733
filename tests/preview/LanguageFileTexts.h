#pragma once

#include "Class_tlumaczenie.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

// While it lives, the program's texts come from the language file built
// beside the tests, in the given language (0 Polish, 1 English), copied into
// the test's own program folder.
class TLanguageFileTexts {
public:
    TLanguageFileTexts(const QString& programFolder, int language) {
        const QString built = QCoreApplication::applicationDirPath() + u'/';
        for (const QString& name : {QStringLiteral("libtranslator.so"), QStringLiteral("translation.xgz")})
            EXPECT_TRUE(QFile::copy(built + name, programFolder + name)) << name.toStdString();
        QFile settings(programFolder + QStringLiteral("jezyk.ini"));
        EXPECT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("[jezyki]\ndomyslny=lang" + QByteArray::number(language) + "\n");
        settings.close();
        auto* client = new TXMLTlumaczenie(programFolder, QStringLiteral("TARNIK"));
        EXPECT_TRUE(client->SelectLanguage());
        TLUM.reset(client);
    }
    ~TLanguageFileTexts() { TLUM.reset(); }
    TLanguageFileTexts(const TLanguageFileTexts&) = delete;
    TLanguageFileTexts& operator=(const TLanguageFileTexts&) = delete;
};
