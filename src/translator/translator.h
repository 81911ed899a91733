#pragma once

// The boundary between the program and the translator library. Both sides
// include this header; nothing else of either side crosses it.
//
// The program loads libtranslator.so at run time from its own folder and binds
// the five functions below by their exported names. Texts cross as UTF-8. The
// caller owns the descriptor and the two texts it points to; the library
// writes only View, which names the library's view from _OpenDB until the
// matching _CloseDB.

#include <cstdint>

#define TRANSLATOR_EXPORT __attribute__((visibility("default")))

extern "C" {

struct TDBTransDescriptor {
    const char* FileName;
    const char* Module;
    int32_t Language;
    void* View;
};

// Opens a view of the language file FileName for one module and language;
// returns non-zero when the view is open. A file that cannot be read makes
// the call throw std::runtime_error with the load-error text.
TRANSLATOR_EXPORT int TranslatorOpenDB(TDBTransDescriptor* descriptor) __asm__("_OpenDB");
// Frees the descriptor's view and, with the file's last view, the file.
TRANSLATOR_EXPORT void TranslatorCloseDB(TDBTransDescriptor* descriptor) __asm__("_CloseDB");
// -1 when the view has no text of that number, 0 when its text is null,
// otherwise the buffer size that _GetText needs (translator::TextBufferSize).
TRANSLATOR_EXPORT int TranslatorGetTextLength(TDBTransDescriptor* descriptor,
                                              int number) __asm__("_GetTextLength");
// Copies the text with its terminating zero into buffer, at most
// translator::TextBufferSize bytes; leaves the buffer untouched when there is no
// text.
TRANSLATOR_EXPORT void TranslatorGetText(TDBTransDescriptor* descriptor, char* buffer,
                                         int number) __asm__("_GetText");
// The number of texts in the view.
TRANSLATOR_EXPORT int TranslatorGetCount(TDBTransDescriptor* descriptor) __asm__("_GetCount");
}

namespace translator {

// The Text column holds up to 512 characters; in UTF-8 one takes at most four
// bytes, and the terminating zero one more.
inline constexpr int TextColumnWidth = 512;
inline constexpr int TextBufferSize = TextColumnWidth * 4 + 1;

using OpenDBFunction = int (*)(TDBTransDescriptor*);
using CloseDBFunction = void (*)(TDBTransDescriptor*);
using GetTextLengthFunction = int (*)(TDBTransDescriptor*, int);
using GetTextFunction = void (*)(TDBTransDescriptor*, char*, int);
using GetCountFunction = int (*)(TDBTransDescriptor*);

// The exported names, exactly as the program binds them.
inline constexpr const char* OpenDBName = "_OpenDB";
inline constexpr const char* CloseDBName = "_CloseDB";
inline constexpr const char* GetTextLengthName = "_GetTextLength";
inline constexpr const char* GetTextName = "_GetText";
inline constexpr const char* GetCountName = "_GetCount";

// The library's file name in the program's folder.
inline constexpr const char* LibraryFileName = "libtranslator.so";

} // namespace translator
