#pragma once

#include "Class_tlumaczenie.h"
#include "Folders.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// Puts the translation library and the language file built beside the tests
// into a test's program folder (with a trailing '/'), as an installation has
// them.
inline void CopyShippedLanguageFile(const QString& programFolder) {
    const QString built = QCoreApplication::applicationDirPath() + u'/';
    for (const QString& name : {QStringLiteral("libtranslator.so"), QStringLiteral("translation.xgz")}) {
        QFile::remove(programFolder + name);
        EXPECT_TRUE(QFile::copy(built + name, programFolder + name)) << name.toStdString();
    }
}

// The program's texts from the language file built beside the tests, in the
// given language (0 Polish, 1 English), for as long as this lives: the texts
// above the built-in ones are there, and in English a text that a window
// takes from the language file differs from a Polish one written into the
// code. programFolder is the test's own program folder (with a trailing '/');
// the language choice goes where the program keeps it, the data folder.
class LanguageFileTexts {
public:
    LanguageFileTexts(const QString& programFolder, int language) {
        CopyShippedLanguageFile(programFolder);
        QFile settings(Folders::DataPath(QStringLiteral("jezyk.ini")));
        EXPECT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("[jezyki]\ndomyslny=lang" + QByteArray::number(language) +
                       "\nile=2\nlang0=Polski\nlang1=English\n");
        settings.close();
        auto* client = new TXMLTlumaczenie(programFolder, QStringLiteral("TARNIK"));
        EXPECT_TRUE(client->SelectLanguage());
        TLUM.reset(client);
    }
    ~LanguageFileTexts() { TLUM.reset(); }
    LanguageFileTexts(const LanguageFileTexts&) = delete;
    LanguageFileTexts& operator=(const LanguageFileTexts&) = delete;
};
