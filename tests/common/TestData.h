#pragma once

#include <QString>
#include <QtGlobal>

// Where the tests find their input files. Every target that includes this
// defines TARNIK_TEST_DATA (the repository's tests/data); TARNIK_SHARED_DIR
// only where the optional inputs are read.

// A fixture file of tests/data, by its path inside that folder.
inline QString TestDataPath(const QString& relative) {
    return QStringLiteral(TARNIK_TEST_DATA "/") + relative;
}

// One of the public Access samples of tests/data/access.
inline QString AccessSample(const char* name) {
    return TestDataPath(QStringLiteral("access/") + QString::fromUtf8(name));
}

// The folder of the optional large inputs that do not live in the repository
// (the benchmark instances); the environment variable TARNIK_SHARED_DIR
// overrides the folder the build was configured with. Tests that need it
// skip, naming the folder, when it is missing.
#ifdef TARNIK_SHARED_DIR
inline QString SharedDataFolder() {
    return qEnvironmentVariable("TARNIK_SHARED_DIR", QStringLiteral(TARNIK_SHARED_DIR));
}
#endif
