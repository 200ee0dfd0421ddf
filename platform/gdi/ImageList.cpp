#include "platform/gdi/ImageList.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct List {
    int32_t width;
    int32_t height;
    std::vector<const void*> images;
};

struct Lists {
    std::mutex lock;
    std::map<HIMAGELIST, std::unique_ptr<List>> lists;
};

Lists& lists() {
    static Lists all;
    return all;
}

List* Find(HIMAGELIST handle) {
    auto it = lists().lists.find(handle);
    return it == lists().lists.end() ? nullptr : it->second.get();
}

int32_t Add(HIMAGELIST handle, const void* image) {
    std::lock_guard<std::mutex> guard(lists().lock);
    List* list = Find(handle);
    if (!list || !image) return -1;
    list->images.push_back(image);
    return static_cast<int32_t>(list->images.size()) - 1;
}

}  // namespace

namespace win {

HIMAGELIST ImageList_Create(int32_t width, int32_t height, uint32_t, int32_t, int32_t) {
    if (width < 1 || height < 1) return nullptr;
    auto list = std::make_unique<List>(List{width, height, {}});
    auto* handle = reinterpret_cast<HIMAGELIST>(list.get());
    std::lock_guard<std::mutex> guard(lists().lock);
    lists().lists[handle] = std::move(list);
    return handle;
}

int32_t ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP) { return Add(list, image); }
int32_t ImageList_AddIcon(HIMAGELIST list, HICON icon) { return Add(list, icon); }

int32_t ImageList_GetImageCount(HIMAGELIST handle) {
    std::lock_guard<std::mutex> guard(lists().lock);
    const List* list = Find(handle);
    return list ? static_cast<int32_t>(list->images.size()) : 0;
}

int32_t ImageList_Destroy(HIMAGELIST handle) {
    std::lock_guard<std::mutex> guard(lists().lock);
    return lists().lists.erase(handle) ? 1 : 0;
}

}  // namespace win

namespace gdi {

const void* ImageListEntry(HIMAGELIST handle, int32_t index) {
    std::lock_guard<std::mutex> guard(lists().lock);
    const List* list = Find(handle);
    if (!list || index < 0 || static_cast<size_t>(index) >= list->images.size()) return nullptr;
    return list->images[static_cast<size_t>(index)];
}

size_t LiveImageListCount() {
    std::lock_guard<std::mutex> guard(lists().lock);
    return lists().lists.size();
}

}  // namespace gdi
