/*
 * Keeps one process-wide table of texts by number, with a mutex held around each read and change.
 */
#include "platform/lmstring/LMString.h"

#include <map>
#include <mutex>

namespace lmstring {
namespace {
struct Table {
    std::mutex lock;
    std::map<uint32_t, std::u16string> texts;
};
Table& TheTable() {
    // Never freed, so it stays usable while other static objects are destroyed at exit.
    static Table* table = new Table;
    return *table;
}
}  // namespace

std::u16string GetString(uint32_t id) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.texts.find(id);
    // An unknown id reads as an empty string; the result is copied before the lock is released.
    return it == t.texts.end() ? std::u16string() : it->second;
}

void SetString(uint32_t id, std::u16string text) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    t.texts[id] = std::move(text);
}

void ClearStrings() {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    t.texts.clear();
}

}  // namespace lmstring
