#include "platform/pindor/Pindor.h"

#include <algorithm>
#include <set>

#include "platform/pindor/CFamilyInfoFileReader.h"
#include "platform/pindor/CFamilyInfoFileWriter.h"
#include "platform/sdk/FamilyInfoRecords.h"
#include "platform/winfile/FileSystem.h"

#ifdef IDENTO_HAVE_KELMAR2
#include "platform/kelmar2/ObjectCatalogue.h"
#endif

namespace pindor {

namespace {
size_t g_liveObjects = 0;
bool g_failNextOpen = false;

struct ClassRow {
    uint32_t classId;
    IObject* (*create)();
};
template <class T>
IObject* Make() {
    return new T;
}
constexpr ClassRow kClasses[] = {
    {kFamilyInfoFileReaderClassId, &Make<CFamilyInfoFileReader>},
    {kFamilyInfoFileWriterClassId, &Make<CFamilyInfoFileWriter>},
};

bool SameModule(const char16_t* name) {
    if (!name) return false;
    const std::u16string expected = kModuleName;
    std::u16string given = name;
    if (given.size() != expected.size()) return false;
    for (size_t i = 0; i < given.size(); ++i) {
        auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
        if (lower(given[i]) != lower(expected[i])) return false;
    }
    return true;
}

class StoreObjectFactory final : public IStoreObjectFactory {
public:
    virtual ~StoreObjectFactory() = default;
    void Reserved0() override {}
    void Reserved1() override {}
    IObject* CreateStoreObject(IObject*, const char16_t* moduleName, uint32_t classId) override {
        if (!SameModule(moduleName)) return nullptr;
        IObject* object = CreateObject(classId);
        if (object) m_made.insert(object);
        return object;
    }
    int32_t ReleaseStoreObject(IObject* object, uint32_t) override {
        auto found = m_made.find(object);
        if (!object || found == m_made.end()) return 0;
        m_made.erase(found);
        object->Release();
        return 1;
    }

private:
    std::set<IObject*> m_made;
};
}  // namespace

std::u16string FamilyInfoFilePath() { return win::GetModuleFolder() + u"Data\\FamilyInfo.dat"; }

IObject* CreateObject(uint32_t classId) {
    for (const ClassRow& row : kClasses)
        if (row.classId == classId) return row.create();
    return nullptr;
}

IStoreObjectFactory* GetStoreObjectFactory() {
    static StoreObjectFactory factory;
    return &factory;
}

bool RegisterClasses() {
#ifdef IDENTO_HAVE_KELMAR2
    for (const ClassRow& row : kClasses) {
        auto create = row.create;
        kelmar2::RegisterClass(kModuleName, row.classId, [create](IObject*) { return create(); });
    }
    return true;
#else
    return false;
#endif
}

void UnregisterClasses() {
#ifdef IDENTO_HAVE_KELMAR2
    for (const ClassRow& row : kClasses) kelmar2::UnregisterClass(kModuleName, row.classId);
#endif
}

size_t LiveObjectCount() { return g_liveObjects; }

// --- Reader ---------------------------------------------------------------------------------------

CFamilyInfoFileReader::CFamilyInfoFileReader() : m_store(FamilyInfoFilePath()) { ++g_liveObjects; }
CFamilyInfoFileReader::~CFamilyInfoFileReader() { --g_liveObjects; }
uint32_t CFamilyInfoFileReader::GetClassID() { return kFamilyInfoFileReaderClassId; }
void CFamilyInfoFileReader::FailNextOpen() { g_failNextOpen = true; }

bool CFamilyInfoFileReader::Open(IClientDataFileAdapter* store) {
    if (g_failNextOpen) {
        g_failNextOpen = false;
        return false;
    }
    m_open = store != nullptr;
    return m_open;
}

bool CFamilyInfoFileReader::ReadPositionInfo(FamilyPositionTable* table, uint32_t size) {
    if (!m_open || !table || size != sizeof(FamilyPositionTable)) return false;
    return m_store.ReadPositions(table->data(), size);
}

bool CFamilyInfoFileReader::ReadFamilyInfo(uint32_t familyId, FamilyInfoRecord* record, uint32_t size) {
    if (!m_open || !record || size != sizeof(FamilyInfoRecord)) return false;
    return m_store.ReadRecord(familyId, record->data(), size);
}

// --- Writer ---------------------------------------------------------------------------------------

CFamilyInfoFileWriter::CFamilyInfoFileWriter() : m_store(FamilyInfoFilePath()) { ++g_liveObjects; }
CFamilyInfoFileWriter::~CFamilyInfoFileWriter() { --g_liveObjects; }
uint32_t CFamilyInfoFileWriter::GetClassID() { return kFamilyInfoFileWriterClassId; }

bool CFamilyInfoFileWriter::WritePositionInfo(const FamilyPositionTable* table, uint32_t size) {
    if (!table || size != sizeof(FamilyPositionTable)) return false;
    return m_store.WritePositions(table->data(), size);
}

bool CFamilyInfoFileWriter::WriteFamilyInfo(uint32_t familyId, const FamilyInfoRecord* record, uint32_t size) {
    if (!record || size != sizeof(FamilyInfoRecord)) return false;
    return m_store.WriteRecord(familyId, record->data(), size);
}

}  // namespace pindor
