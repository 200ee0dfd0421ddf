// Writes a ".7z" package of the given files with libarchive, for the sample hall's download
// folder and the fuzz seeds:
//   idento-make-package <out.7z> <name in package>=<file> ...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/dldecomp/testing/PackageWriter.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <out.7z> <name>=<file> ...\n", argv[0]);
        return 2;
    }
    dldecomp::PackageWriter package;
    for (int i = 2; i < argc; ++i) {
        const std::string pair = argv[i];
        const size_t cut = pair.find('=');
        if (cut == std::string::npos) {
            std::fprintf(stderr, "not name=file: %s\n", argv[i]);
            return 2;
        }
        std::ifstream in(pair.substr(cut + 1), std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", pair.substr(cut + 1).c_str());
            return 1;
        }
        package.File(pair.substr(0, cut),
                     std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    const std::string bytes = package.Finish();
    std::ofstream out(argv[1], std::ios::binary);
    if (bytes.empty() || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
