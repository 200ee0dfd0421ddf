#include "platform/pindor/FamilyInfoStore.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/pindor/CFamilyInfoFileReader.h"
#include "platform/pindor/CFamilyInfoFileWriter.h"
#include "platform/pindor/Pindor.h"
#include "platform/sdk/FamilyInfoRecords.h"
#include "platform/sdk/IClientDataFileAdapter.h"
#include "platform/testkit/FakeObject.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

class NullStore : public testkit::FakeObject<IClientDataFileAdapter> {
public:
    void Reserved4() override {}
    void Reserved5() override {}
    int32_t GetInt(const char16_t*, const char16_t*, int32_t* out, int32_t d) override { return *out = d, 0; }
    int32_t GetString(const char16_t*, const char16_t*, char16_t*, uint32_t) override { return -1; }
    int32_t GetStringDefault(const char16_t*, const char16_t*, char16_t*, uint32_t, const char16_t*) override {
        return 0;
    }
};

FamilyInfoRecord Record(uint32_t id, const std::u16string& name) {
    FamilyInfoRecord record;
    record.Set<FamilyInfoRecord::FamilyId>(id);
    record.SetText<FamilyInfoRecord::Name>(name);
    return record;
}

class FamilyInfoStoreTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(pindor::LiveObjectCount(), 0u); }
    std::filesystem::path HostFile() { return m_drive.Host("Lumora/Data/FamilyInfo.dat"); }

    win::ScopedTempDrive m_drive;
    NullStore m_config;
};

TEST_F(FamilyInfoStoreTest, WrittenRecordsAndTableAreReadBackByALaterReader) {
    {
        pindor::CFamilyInfoFileWriter writer;
        FamilyInfoRecord old = Record(7, u"Old");
        EXPECT_TRUE(writer.WriteFamilyInfo(7, &old, 356));
        FamilyInfoRecord newer = Record(7, u"New");
        EXPECT_TRUE(writer.WriteFamilyInfo(7, &newer, 356));
        FamilyInfoRecord other = Record(9, u"Other");
        EXPECT_TRUE(writer.WriteFamilyInfo(9, &other, 356));
        FamilyPositionTable table;
        table.Set<FamilyPositionTable::Count>(1);
        table.SetPositionId(0, 3);
        table.SetPositionName(0, u"Elder");
        EXPECT_TRUE(writer.WritePositionInfo(&table, 4604));
    }
    pindor::CFamilyInfoFileReader reader;  // as in a later run of the hall
    FamilyInfoRecord out;
    EXPECT_FALSE(reader.ReadFamilyInfo(7, &out, 356)) << "reads need Open";
    ASSERT_TRUE(reader.Open(&m_config));
    ASSERT_TRUE(reader.ReadFamilyInfo(7, &out, 356));
    EXPECT_EQ(out.GetText<FamilyInfoRecord::Name>(), u"New");
    ASSERT_TRUE(reader.ReadFamilyInfo(9, &out, 356));
    EXPECT_EQ(out.GetText<FamilyInfoRecord::Name>(), u"Other");
    EXPECT_FALSE(reader.ReadFamilyInfo(8, &out, 356));
    EXPECT_FALSE(reader.ReadFamilyInfo(7, &out, 355)) << "a size other than the record's is refused";
    FamilyPositionTable table;
    ASSERT_TRUE(reader.ReadPositionInfo(&table, 4604));
    EXPECT_EQ(table.PositionName(0), u"Elder");
    reader.Close();
    EXPECT_FALSE(reader.ReadFamilyInfo(7, &out, 356));
}

TEST_F(FamilyInfoStoreTest, ReaderSeesWhatAWriterWritesAfterIt) {
    pindor::CFamilyInfoFileReader reader;
    ASSERT_TRUE(reader.Open(&m_config));
    FamilyInfoRecord out;
    EXPECT_FALSE(reader.ReadFamilyInfo(5, &out, 356));
    EXPECT_FALSE(reader.ReadPositionInfo(reinterpret_cast<FamilyPositionTable*>(&out), 356));
    pindor::CFamilyInfoFileWriter writer;
    FamilyInfoRecord record = Record(5, u"Five");
    ASSERT_TRUE(writer.WriteFamilyInfo(5, &record, 356));
    ASSERT_TRUE(reader.ReadFamilyInfo(5, &out, 356));
    EXPECT_EQ(out.GetText<FamilyInfoRecord::Name>(), u"Five");
}

TEST_F(FamilyInfoStoreTest, DamagedFilesAreNeitherReadNorOverwrittenUnseen) {
    pindor::FamilyInfoStore::Contents good;
    good.records[1] = {};
    const std::vector<uint8_t> valid = pindor::FamilyInfoStore::Encode(good);
    std::vector<uint8_t> badMagic = valid;
    badMagic[0] = 'X';
    std::vector<uint8_t> countTooLarge = valid;
    countTooLarge[16] = 2;
    std::vector<uint8_t> truncated(valid.begin(), valid.end() - 1);
    std::vector<uint8_t> oddTableSize = valid;
    oddTableSize[8] = 1;
    const std::vector<uint8_t> cases[] = {{}, {'P', 'F'}, badMagic, countTooLarge, truncated, oddTableSize};
    for (const auto& bytes : cases) {
        pindor::FamilyInfoStore::Contents decoded;
        EXPECT_FALSE(pindor::FamilyInfoStore::Decode(bytes, decoded)) << bytes.size();
    }
    pindor::FamilyInfoStore::Contents decoded;
    ASSERT_TRUE(pindor::FamilyInfoStore::Decode(valid, decoded));
    EXPECT_EQ(decoded.records.size(), 1u);

    std::filesystem::create_directories(HostFile().parent_path());
    ASSERT_TRUE(win::WriteFileBytes(pindor::FamilyInfoFilePath(), countTooLarge.data(), countTooLarge.size()));
    pindor::CFamilyInfoFileReader reader;
    ASSERT_TRUE(reader.Open(&m_config));
    FamilyInfoRecord out;
    EXPECT_FALSE(reader.ReadFamilyInfo(1, &out, 356));
    pindor::CFamilyInfoFileWriter writer;
    FamilyInfoRecord record = Record(2, u"Two");
    ASSERT_TRUE(writer.WriteFamilyInfo(2, &record, 356));
    EXPECT_TRUE(std::filesystem::exists(HostFile().string() + ".bad")) << "the damaged file is kept aside";
    EXPECT_TRUE(reader.ReadFamilyInfo(2, &out, 356));
}

TEST_F(FamilyInfoStoreTest, ADamagedFileReadFirstIsStillSetAsideByTheSameStoresWrite) {
    std::filesystem::create_directories(HostFile().parent_path());
    const std::vector<uint8_t> damaged = {'P', 'F', 'I', 'S', 9};
    ASSERT_TRUE(win::WriteFileBytes(pindor::FamilyInfoFilePath(), damaged.data(), damaged.size()));
    pindor::FamilyInfoStore store(pindor::FamilyInfoFilePath());
    FamilyInfoRecord out;
    EXPECT_FALSE(store.ReadRecord(1, &out, 356));
    FamilyInfoRecord record = Record(2, u"Two");
    ASSERT_TRUE(store.WriteRecord(2, &record, 356));
    std::vector<uint8_t> aside;
    ASSERT_TRUE(win::ReadFileBytes(pindor::FamilyInfoFilePath() + u".bad", aside));
    EXPECT_EQ(aside, damaged);
    ASSERT_TRUE(store.ReadRecord(2, &out, 356));
    EXPECT_EQ(out.GetText<FamilyInfoRecord::Name>(), u"Two");
}

TEST_F(FamilyInfoStoreTest, FailedWriteKeepsWhatWasStored) {
    pindor::CFamilyInfoFileWriter writer;
    FamilyInfoRecord first = Record(4, u"First");
    ASSERT_TRUE(writer.WriteFamilyInfo(4, &first, 356));
    win::InjectWriteFault(win::WriteFault::BeforeRename);
    FamilyInfoRecord second = Record(4, u"Second");
    EXPECT_FALSE(writer.WriteFamilyInfo(4, &second, 356));
    pindor::CFamilyInfoFileReader reader;
    ASSERT_TRUE(reader.Open(&m_config));
    FamilyInfoRecord out;
    ASSERT_TRUE(reader.ReadFamilyInfo(4, &out, 356));
    EXPECT_EQ(out.GetText<FamilyInfoRecord::Name>(), u"First");
}

TEST_F(FamilyInfoStoreTest, FactoryMakesOnlyItsOwnClassesAndReleasesOnlyWhatItMade) {
    IStoreObjectFactory* factory = pindor::GetStoreObjectFactory();
    IObject* reader = factory->CreateStoreObject(nullptr, u"PINDOR.DLL", pindor::kFamilyInfoFileReaderClassId);
    ASSERT_NE(reader, nullptr);
    EXPECT_NE(dynamic_cast<IFamilyInfoFileReader*>(reader), nullptr);
    EXPECT_EQ(factory->CreateStoreObject(nullptr, u"Other.dll", pindor::kFamilyInfoFileReaderClassId), nullptr);
    EXPECT_EQ(factory->CreateStoreObject(nullptr, u"Pindor.dll", 0x5009003), nullptr);
    pindor::CFamilyInfoFileWriter stranger;
    EXPECT_EQ(factory->ReleaseStoreObject(&stranger, 0), 0);
    EXPECT_EQ(factory->ReleaseStoreObject(reader, 0), 1);
    EXPECT_EQ(factory->ReleaseStoreObject(reader, 0), 0) << "a second release is refused";
}

}  // namespace
