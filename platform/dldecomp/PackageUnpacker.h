#pragma once
// The unpacking half of the hall's download-and-decompress helper: a ".7z" package read with
// libarchive and written under one folder. Only plain files and folders are taken, each named
// relative to the folder: an absolute name (leading separator, a drive), a ".." part, a part the
// file layer's name rule refuses (win::WhyNotAFileName: a device name such as "CON.txt", a
// trailing dot or blank, a ':' or a control character), a name given twice (letter case aside) or
// used for a file and a folder, a link or hard link, a device or any other kind of entry refuses
// the whole package, and so does a package over the limits or one whose paths the target already
// holds as the other kind (or as a read-only file). The whole package is read and checked before
// the first file is written, so a refused package writes nothing. It is then written into a
// staging folder beside the target ("<target>.~unpack<n>"), removed again when a write fails (a
// full disk), and moved into place only once every entry is written: a new target in one rename,
// an existing one path by path, each file replacing its old one in one step.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dldecomp {

struct PackageEntry {
    std::u16string name;  // relative, parts joined by '\'
    bool folder = false;
    std::string bytes;  // of a file
};

struct PackageLimits {
    size_t maxEntries = 256;
    size_t maxFileBytes = 4u << 20;
    size_t maxTotalBytes = 16u << 20;
};

// The entries of the package in its order; false with a reason when it is refused or unreadable.
bool ReadPackage(const uint8_t* data, size_t size, std::vector<PackageEntry>& out, std::u16string& error,
                 const PackageLimits& limits = PackageLimits());

// A name of the package as a relative Windows name, or false when it may not be written.
bool NormalizeEntryName(std::u16string_view name, std::u16string& out);

// Reads the package and writes its entries under folder (a Windows path of the file layer);
// false with a reason when refused or when a write fails.
bool UnpackPackage(const uint8_t* data, size_t size, std::u16string_view folder, std::u16string& error,
                   const PackageLimits& limits = PackageLimits());

}  // namespace dldecomp
