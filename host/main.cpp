// The stand-in hall program: loads the module and asks it for its objects.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/sdk/IObject.h"

int main(int argc, char** argv) {
    const char* modulePath = "libIdento.so";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--module") == 0) modulePath = argv[i + 1];
    void* module = dlopen(modulePath, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "lumora-host: cannot load %s: %s\n", modulePath, dlerror());
        return 1;
    }
    using CreateObjectFunction = IObject* (*)(uint32_t);
    auto create = reinterpret_cast<CreateObjectFunction>(dlsym(module, "CreateObject"));
    if (!create) {
        std::fprintf(stderr, "lumora-host: %s exports no CreateObject\n", modulePath);
        return 1;
    }
    IObject* manager = create(0x9001);
    std::printf("lumora-host: loaded %s; own-player manager 0x9001 %s\n", modulePath,
                manager ? "created" : "not built yet");
    if (manager) manager->Release();
    dlclose(module);
    return 0;
}
