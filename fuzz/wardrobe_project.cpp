// Project files of the design products read for their built-in wardrobes:
// any bytes. Names and labels from the file must never reach a file outside
// the wardrobe folder of a root.
#include "Modul_bazvn.h"
#include "support/FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

// A root whose wardrobe folder holds the files of "P_L", with decoys above
// it that only an escaping name could reach.
QString plantedRoot() {
    const QString base =
        QFileInfo(FuzzSupport::scratchFile(QStringLiteral("x_L_base.csv"), "A;1;1;1")).absolutePath();
    FuzzSupport::scratchFile(QStringLiteral("x_L_mag.csv"), "S;1;1;1;0;M");
    const QString root = base + QStringLiteral("/root/");
    const QString folder = root + QStringLiteral("SzafyWnekowe/rozkroj/");
    QDir().mkpath(folder + QStringLiteral("sub_"));
    for (const QString& at : {folder + QStringLiteral("P_L"), root + QStringLiteral("x_L"),
                              root + QStringLiteral("SzafyWnekowe/x_L")})
        for (const QString& ending : {QStringLiteral("_base.csv"), QStringLiteral("_mag.csv")}) {
            QFile file(at + ending);
            if (file.open(QIODevice::WriteOnly)) file.write("A;1;1;1");
        }
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    static TBazyVN module;
    static const QString root = plantedRoot();
    static const QString folder =
        QFileInfo(root + QStringLiteral("/SzafyWnekowe/rozkroj")).canonicalFilePath() + u'/';
    const QString path =
        FuzzSupport::scratchFile(QStringLiteral("project.dat"), FuzzSupport::bytes(data, size));
    module.WardrobeProjects.clear();
    try {
        module.ImportWardrobeProject(path, {root});
    } catch (const std::exception&) {
        // A file that cannot be opened is an error of that project alone.
    }
    for (const auto& [key, project] : module.WardrobeProjects) {
        FuzzSupport::require(!project.Wardrobes.empty(), "a listed project has a wardrobe");
        for (const auto& wardrobe : project.Wardrobes)
            for (const QString& file : {wardrobe.PartsFile, wardrobe.SheetsFile}) {
                const QFileInfo info(file);
                FuzzSupport::require(info.canonicalPath() + u'/' == folder,
                                     "wardrobe files stay in their folder");
            }
    }
    return 0;
}
