// Writes the seeds of the chromatogram fuzz targets: for every fixture of the chromatogram writer
// (accepted layouts and broken variants) its "Table" stream into table/, its "Passport" stream
// into passport/ and the whole compound file into file/, with a few hand-made directory shapes;
// the sample files of the folder given second go into file/ as they are.
//
// Usage: stg_fuzz_seeds <output folder> [<sample folder>]

#include <cstdio>
#include <filesystem>

#include "chromatogram/testsupport/directoryshapes.h"
#include "chromatogram/testsupport/stgfixtures.h"

namespace fs = std::filesystem;
using namespace stgwriter;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [<sample folder>]\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    for (const char* sub : {"table", "passport", "file"}) {
        fs::create_directories(out / sub);
    }
    auto fixtures = ValidStgFixtures();
    auto broken = BrokenStgFixtures();
    fixtures.insert(fixtures.end(), broken.begin(), broken.end());
    bool ok = true;
    for (NamedFixture& fixture : fixtures) {
        if (const Bytes* table = fixture.streams.Find(kTableStream)) {
            ok = WriteFileBytes((out / "table" / fixture.name).string(), *table) && ok;
        }
        if (const Bytes* passport = fixture.streams.Find(kPassportStream)) {
            ok = WriteFileBytes((out / "passport" / fixture.name).string(), *passport) && ok;
        }
        ok = WriteFileBytes((out / "file" / (fixture.name + ".stg")).string(),
                            CompoundFileBytes(fixture.streams)) &&
             ok;
    }
    ok = WriteFileBytes((out / "file" / "shape-chain.stg").string(), SiblingChainFile(64)) && ok;
    ok = WriteFileBytes((out / "file" / "shape-nested.stg").string(), NestedStoragesFile(64)) && ok;
    ok =
        WriteFileBytes((out / "file" / "shape-balanced.stg").string(), BalancedDirectoryFile(64)) &&
        ok;
    if (argc > 2 && fs::is_directory(argv[2])) {
        for (const fs::directory_entry& entry : fs::directory_iterator(argv[2])) {
            if (entry.path().extension() == ".stg") {
                fs::copy_file(entry.path(), out / "file" / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
            }
        }
    }
    if (!ok) {
        std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    }
    return ok ? 0 : 1;
}
