#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target needs around the reader it feeds.
namespace FuzzSupport {

// Once per process: an application object, message boxes answered without
// being shown, and the program's folders and settings store in a scratch
// folder, so that no input can touch the user's files.
void setUp();

QByteArray bytes(const uint8_t* data, size_t size);

// Writes the bytes to a file of that name in the scratch folder and returns
// its path; readers that take a file name are fed through it.
QString scratchFile(const QString& name, const QByteArray& bytes);

// A property of the reader that must hold for every input; a violation stops
// the run like a crash, so that the input is kept.
void require(bool condition, const char* what);

} // namespace FuzzSupport
