// The workbook reader: the program starts it to read one workbook, so that
// nothing in the file can harm the program itself (see SpreadsheetReader.h).
#include "SpreadsheetReader.h"

int main(int argc, char** argv) {
    return Spreadsheet::readerMain(argc, argv);
}
