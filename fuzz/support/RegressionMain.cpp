// Runs a fuzz target over files instead of generated inputs: every file named
// on the command line, and every file inside a folder named there. The normal
// test run uses it to feed each target its regression inputs.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

int runFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray input = file.readAll();
    std::fprintf(stderr, "%s (%lld bytes)\n", qPrintable(path), static_cast<long long>(input.size()));
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int failures = 0;
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const QString path = QFile::decodeName(argv[i]);
        const QFileInfo info(path);
        if (info.isDir()) {
            const QStringList names = QDir(path).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            for (const QString& name : names) {
                failures += runFile(QDir(path).filePath(name));
                ++inputs;
            }
        } else if (info.exists()) {
            failures += runFile(path);
            ++inputs;
        }
    }
    std::fprintf(stderr, "%d inputs run\n", inputs);
    return failures == 0 ? 0 : 1;
}
