// Loads the module binary as the hall does and checks that CreateObject is all it exports.
#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdk/IObject.h"

namespace {

// Names of the functions the binary defines in its dynamic symbol table.
std::vector<std::string> DefinedDynamicFunctions(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> names;
    auto fits = [&](uint64_t offset, uint64_t size) { return offset <= bytes.size() && size <= bytes.size() - offset; };
    if (!fits(0, sizeof(Elf64_Ehdr))) return names;
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return names;
    auto section = [&](size_t index, Elf64_Shdr* out) {
        uint64_t offset = header.e_shoff + uint64_t(index) * sizeof(Elf64_Shdr);
        if (index >= header.e_shnum || !fits(offset, sizeof(Elf64_Shdr))) return false;
        std::memcpy(out, bytes.data() + offset, sizeof(Elf64_Shdr));
        return true;
    };
    for (size_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr symbols, strings;
        if (!section(i, &symbols) || symbols.sh_type != SHT_DYNSYM || !section(symbols.sh_link, &strings)) continue;
        if (!fits(symbols.sh_offset, symbols.sh_size) || !fits(strings.sh_offset, strings.sh_size)) continue;
        for (uint64_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, bytes.data() + symbols.sh_offset + at, sizeof symbol);
            if (symbol.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(symbol.st_info) != STT_FUNC) continue;
            if (symbol.st_name >= strings.sh_size) continue;
            const char* name = bytes.data() + strings.sh_offset + symbol.st_name;
            names.emplace_back(name, strnlen(name, strings.sh_size - symbol.st_name));
        }
    }
    return names;
}

}  // namespace

TEST(ModuleBinary, ExportsCreateObjectAlone) {
    EXPECT_EQ(DefinedDynamicFunctions(IDENTO_MODULE_PATH), std::vector<std::string>{"CreateObject"});
}

TEST(ModuleBinary, LoadsAndAnswersNullForIdsItDoesNotCreate) {
    void* module = dlopen(IDENTO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    using CreateObjectFunction = IObject* (*)(uint32_t);
    auto create = reinterpret_cast<CreateObjectFunction>(dlsym(module, "CreateObject"));
    ASSERT_NE(create, nullptr);
    for (uint32_t id : {0u, 0x9003u, 0x9086u, 0x9099u}) EXPECT_EQ(create(id), nullptr) << std::hex << id;
    // Objects made by the loaded module answer their class and are destroyed whole through their
    // IObject, also where that interface does not start the object (the hall UI manager).
    for (uint32_t id : {0x9001u, 0x9002u, 0x9018u, 0x902au, 0x902bu, 0x902du, 0x902eu, 0x902fu, 0x9030u, 0x9031u,
                        0x9032u, 0x9033u, 0x9035u, 0x9036u, 0x9037u, 0x9038u, 0x9039u, 0x903au, 0x903bu, 0x903cu,
                        0x903du, 0x903eu, 0x907eu, 0x907fu, 0x9080u, 0x9081u, 0x9082u, 0x9083u, 0x9088u}) {
        IObject* object = create(id);
        ASSERT_NE(object, nullptr) << std::hex << id;
        EXPECT_EQ(object->GetClassID(), id);
        EXPECT_EQ(object->IsValid(), 1);
        object->Release();
    }
    EXPECT_EQ(dlsym(module, "_ZN5entry17CreateClassObjectEj"), nullptr);
    EXPECT_EQ(dlsym(module, "_Z16GetObjectFactoryv"), nullptr);
    dlclose(module);
}
