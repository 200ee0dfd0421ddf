/*
 * Checks the region walks and look-ups on a small in-memory document, and the address split on a
 * table of texts. ReaderTest gives each of its tests a freshly parsed document, while the calls
 * inside one test share its cursor, so they also show that a walk does not depend on where the
 * last one stopped. The address test needs no parser.
 */
#include "profilepanels/detail/SelfDetailReaders.h"

#include <gtest/gtest.h>
#include <string>

#include "platform/brivant/Brivant.h"
#include "platform/kernel32/CodePage.h"

namespace {

using namespace selfdetail;

// Three countries: the home country with two provinces, a foreign one, one without id (which
// ends a walk), and one behind it that walks never reach but name look-ups do.
constexpr const char* kRegionXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<region>\n"
    "  <country name=\"Home\" id=\" 1 \">\n"
    "    <province name=\"North\" id=\"11\"><city name=\"N1\" id=\"111\"/><city name=\"N2\" id=\"112\"/></province>\n"
    "    <province name=\"South\" id=\"12\"><city name=\"S1\" id=\"121\"/><city id=\"122\"/>"
    "<city name=\"S3\" id=\"123\"/></province>\n"
    "    <province name=\"Odd\" id=\"x\"/>\n"
    "  </country>\n"
    "  <country name=\"Far\" id=\"2\"/>\n"
    "  <country name=\"NoId\"/>\n"
    "  <country name=\"Behind\" id=\"4\"/>\n"
    "</region>\n";

class ReaderTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, but TearDown still runs and gives back the
    // reference taken.
    void SetUp() override {
        parser = brivant::CreateXmlParser();
        parser->AddReference(0);
        const std::string xml = kRegionXml;
        ASSERT_TRUE(parser->ParseBytes(xml.data(), static_cast<uint32_t>(xml.size())));
    }
    void TearDown() override { parser->ReleaseReference(); }
    Rivlo::IXmlParserComponent* parser = nullptr;
};

TEST_F(ReaderTest, RegionWalksStartAtTheDocumentStartAndSetTheIndexOnlyOnAMatch) {
    DetailChoiceList cities;
    // No walk can produce -7, as positions start at 1, so an index left alone is told apart from a
    // written one.
    int32_t cityIndex = -7;
    FillCities(*parser, cities, 11, 112, &cityIndex);
    EXPECT_EQ(cities, (DetailChoiceList{u"N1", u"N2"}));
    EXPECT_EQ(cityIndex, 2);

    // A country walk after a city walk still lists every country up to the one without id.
    DetailChoiceList countries;
    int32_t countryIndex = -7;
    FillCountries(*parser, countries, 2, &countryIndex);
    EXPECT_EQ(countries, (DetailChoiceList{u"Home", u"Far"}));
    EXPECT_EQ(countryIndex, 2);
    FillCountries(*parser, countries, 99, &countryIndex);
    EXPECT_EQ(countryIndex, 2);  // no match: left alone

    DetailChoiceList provinces;
    int32_t provinceIndex = -7;
    FillProvinces(*parser, provinces, 12, &provinceIndex);
    // Odd is listed although its id "x" is not a number, because the attribute is there.
    EXPECT_EQ(provinces, (DetailChoiceList{u"North", u"South", u"Odd"}));
    EXPECT_EQ(provinceIndex, 2);

    DetailChoiceList none;
    int32_t untouched = -7;
    FillCities(*parser, none, 99, 111, &untouched);  // unknown province
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(untouched, -7);

    DetailChoiceList cut;
    FillCities(*parser, cut, 12, 0, nullptr);  // a city without name ends the walk
    EXPECT_EQ(cut, DetailChoiceList{u"S1"});
    DetailChoiceList names;
    FillCityNames(*parser, names, u"South");
    EXPECT_EQ(names, DetailChoiceList{u"S1"});
    // The list keeps S1 from the call before, as an unknown province appends nothing.
    FillCityNames(*parser, names, u"Nowhere");
    EXPECT_EQ(names.size(), 1u);
}

TEST_F(ReaderTest, NamesGiveTheirIdsAndUnknownNamesGiveZero) {
    // The look-ups run in table order on one cursor. Behind gives 4 because a name look-up steps
    // over NoId; S3 gives 0 despite its id 123, since the nameless city before it ends the
    // look-up; S1 is not found under North, as only that province's cities are read.
    struct Case {
        int32_t got;
        int32_t expected;
    } const cases[] = {
        {CountryIdOf(*parser, u"Home"), 1},        {CountryIdOf(*parser, u"Far"), 2},
        {CountryIdOf(*parser, u"NoId"), 0},        {CountryIdOf(*parser, u"Behind"), 4},
        {CountryIdOf(*parser, u"Atlantis"), 0},    {CountryIdOf(*parser, u""), 0},
        {ProvinceIdOf(*parser, u"South"), 12},     {ProvinceIdOf(*parser, u"Odd"), 0},
        {CityIdOf(*parser, u"North", u"N2"), 112}, {CityIdOf(*parser, u"South", u"S3"), 0},
        {CityIdOf(*parser, u"North", u"S1"), 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
    EXPECT_EQ(ParseRegionId(u"  42 "), 42);
    EXPECT_EQ(ParseRegionId(u"abc"), 0);
    // The tenth digit makes 9999999999, above INT_MAX, so 0 is returned before the last digit is
    // read.
    EXPECT_EQ(ParseRegionId(u"99999999999"), 0);
}

TEST(RequestAddress, OnlyALeadingHttpSchemeIsRemovedAndOtherSchemesAreRefused) {
    struct Case {
        std::u16string address;
        AddressResult result;
        std::u16string host;
        std::u16string path;
    } const cases[] = {
        {u"http://h.example/p?a=1", AddressResult::Ok, u"h.example", u"/p?a=1"},
        {u"  HTTP://h.example/p  ", AddressResult::Ok, u"h.example", u"/p"},
        {u"h.example/p?next=http://x/y", AddressResult::Ok, u"h.example", u"/p?next=http://x/y"},
        {u"h.example", AddressResult::Ok, u"h.example", u""},
        {u"https://h/p", AddressResult::BadScheme, u"", u""},
        {u"ftp://h/p", AddressResult::BadScheme, u"", u""},
        {u"http:///p", AddressResult::NoHost, u"", u""},
        {u"", AddressResult::NoHost, u"", u""},
        {u"http://" + std::u16string(260, u'h') + u"/p", AddressResult::TooLong, u"", u""},
        {u"h/" + std::u16string(1023, u'p'), AddressResult::TooLong, u"", u""},
    };
    for (const Case& c : cases) {
        // The old text shows that a refusal clears both outputs and that an address without a path
        // empties path.
        std::u16string host = u"old";
        std::u16string path = u"old";
        EXPECT_EQ(SplitRequestAddress(c.address, host, path), c.result) << win::Utf16ToUtf8(c.address);
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(path, c.path);
    }
}

}  // namespace
