/*
 * Checks how bitmap-font descriptions are parsed into glyph, kerning, padding and page data, and
 * how loaded ones are cached. The tests either load a file by name through the cache with
 * FNTConfigLoadFile, or write text to a temporary file and parse it directly into a fresh
 * configuration. The parsing tests pin down odd input: later definitions win, missing values leave
 * earlier ones in place, and the text ends at a zero byte. The caching tests cover the key,
 * purging and failed loads.
 */
#include "gx/label_nodes/GXBMFontConfiguration.h"

#include "gx/label_nodes/GXLabelBMFont.h"
#include "tests/gx/label_nodes/LabelTest.h"
#include "tests/support/TempDir.h"

#include <fstream>

namespace {

using namespace gx;

class BMFontConfigurationTest : public labeltest::LabelTest {
protected:
    // Writes the text as a ".fnt" file of the temporary folder; its full path.
    std::string put(const std::string& name, const std::string& text)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read. Binary mode keeps line ends and zero bytes as written.
        std::ofstream(m_folder.file(name), std::ios::binary) << text;
        return m_folder.file(name);
    }
    // A configuration parsed from the text, outside the cache.
    GXBMFontConfiguration* parse(const std::string& text)
    {
        GXBMFontConfiguration* configuration = new GXBMFontConfiguration();
        // The pool takes over the reference from new, so callers do not release the result.
        configuration->autorelease();
        EXPECT_NE(configuration->parseConfigFile(put("parsed.fnt", text).c_str()), nullptr);
        return configuration;
    }

    gxtest::TempDir m_folder;
};

TEST_F(BMFontConfigurationTest, ReadsTheLinesTheLabelsUse)
{
    GXBMFontConfiguration* configuration = FNTConfigLoadFile("blocks.fnt");
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->getCommonHeight(), 20);
    EXPECT_EQ(configuration->getAtlasName(), fixture("blocks.png"));
    const gxBMFontPadding& padding = configuration->getPadding();
    EXPECT_EQ(padding.top, 1);
    EXPECT_EQ(padding.right, 2);
    EXPECT_EQ(padding.bottom, 3);
    EXPECT_EQ(padding.left, 4);
    EXPECT_EQ(configuration->getCharacterSet()->size(), 9u);

    const gxBMFontDef* dot = configuration->fontDefForCharacter('.');
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->rect.size.width, 4);
    EXPECT_EQ(dot->rect.size.height, 4);
    EXPECT_EQ(dot->xOffset, 3);
    EXPECT_EQ(dot->yOffset, 12);
    EXPECT_EQ(dot->xAdvance, 10);
    EXPECT_EQ(configuration->fontDefForCharacter('z'), nullptr);
    // Kerning belongs to an ordered pair: A before B is -3 but B before A is 4. A pair without an
    // entry gives 0.
    EXPECT_EQ(configuration->kerningAmount('A', 'B'), -3);
    EXPECT_EQ(configuration->kerningAmount('B', 'A'), 4);
    EXPECT_EQ(configuration->kerningAmount('A', 'A'), 0);
}

TEST_F(BMFontConfigurationTest, ALaterDefinitionOfACodeOrAPairWins)
{
    // Many glyphs between the two definitions make the tables grow.
    std::string text = "common lineHeight=10\nchar id=65 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7\n";
    // Codes 200 to 699 are 500 glyphs, none of them 65, so the set ends with 501 codes even though
    // 65 is defined twice.
    for (int code = 200; code < 700; ++code)
        text += "char id=" + std::to_string(code) + " x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n";
    text += "char id=65 x=11 y=12 width=13 height=14 xoffset=15 yoffset=16 xadvance=17\n";
    // This run already gives 65 before 66 the amount 1, so the -9 below replaces an existing pair.
    for (int first = 1; first < 400; ++first)
        text += "kerning first=" + std::to_string(first) + " second=66 amount=1\n";
    text += "kerning first=65 second=66 amount=-9\n";
    GXBMFontConfiguration* configuration = parse(text);
    const gxBMFontDef* a = configuration->fontDefForCharacter(65);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect.origin.x, 11);
    EXPECT_EQ(a->rect.size.height, 14);
    EXPECT_EQ(a->xAdvance, 17);
    EXPECT_EQ(configuration->kerningAmount(65, 66), -9);
    EXPECT_EQ(configuration->getCharacterSet()->size(), 501u);
}

TEST_F(BMFontConfigurationTest, LinesAreClassifiedByHowTheyBegin)
{
    // The second line starts like a count line, so its id=66 is ignored. charx still begins with
    // char and gives glyph 67, while the leading space keeps the last line from being recognised
    // at all.
    GXBMFontConfiguration* configuration = parse(
        "chars count=3\n"
        "chars c id=66 xadvance=1\n"
        "charx id=67 xadvance=2\n"
        "char\n"
        "kernings count=1 first=1 second=2 amount=3\n"
        "kerning first=4 second=5 amount=6\n"
        " char id=68 xadvance=4\n");
    const std::set<unsigned int>& codes = *configuration->getCharacterSet();
    EXPECT_EQ(codes.count(66), 0u) << "a count line is no glyph";
    ASSERT_EQ(codes.count(67), 1u) << "any other line beginning \"char\" is one";
    EXPECT_EQ(configuration->fontDefForCharacter(67)->xAdvance, 2);
    EXPECT_EQ(codes.count(0), 1u) << "a bare \"char\" line is a glyph of code 0";
    EXPECT_EQ(codes.count(68), 0u) << "a line must begin with its kind";
    EXPECT_EQ(configuration->kerningAmount(1, 2), 0);
    EXPECT_EQ(configuration->kerningAmount(4, 5), 6);
}

TEST_F(BMFontConfigurationTest, APageBesideTheFntInAFolderIsFoundThere)
{
    GXBMFontConfiguration* configuration = FNTConfigLoadFile("inner/nested.fnt");
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->getAtlasName(), fixture("inner/nested.png"));
    EXPECT_NE(GXLabelBMFont::create("A", "inner/nested.fnt"), nullptr) << "the page loads";
}

TEST_F(BMFontConfigurationTest, OneConfigurationPerNameAsGivenUntilThePurge)
{
    GXBMFontConfiguration* first = FNTConfigLoadFile("blocks.fnt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FNTConfigLoadFile("blocks.fnt"), first);
    // The same file under its full path is a second cache entry, so it is loaded again into
    // another object.
    GXBMFontConfiguration* spelledApart = FNTConfigLoadFile(fixture("blocks.fnt").c_str());
    ASSERT_NE(spelledApart, nullptr);
    EXPECT_NE(spelledApart, first) << "the key is the name, not the path";

    // Without this reference the purge could free first, and the comparison below might then meet
    // a new object at the same address.
    first->retain();
    GXLabelBMFont::purgeCachedData();
    GXBMFontConfiguration* again = FNTConfigLoadFile("blocks.fnt");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(first->getCommonHeight(), 20) << "a holder keeps its configuration";
    first->release();
    GXLabelBMFont::purgeCachedData();
    GXLabelBMFont::purgeCachedData();
}

TEST_F(BMFontConfigurationTest, AFileThatCannotBeReadIsNotCached)
{
    const std::string path = m_folder.file("later.fnt");
    EXPECT_EQ(FNTConfigLoadFile(path.c_str()), nullptr);
    EXPECT_EQ(FNTConfigLoadFile(nullptr), nullptr);
    // The file appears only after the failed load. A remembered failure would make the next call
    // return null.
    put("later.fnt", "common lineHeight=33\n");
    GXBMFontConfiguration* configuration = FNTConfigLoadFile(path.c_str());
    ASSERT_NE(configuration, nullptr) << "the next load tries again";
    EXPECT_EQ(configuration->getCommonHeight(), 33);
}

TEST_F(BMFontConfigurationTest, MissingKeysLeaveFieldsAsTheyWere)
{
    // Later lines here lack a value or a key. The line height stays 12 because neither later
    // common line supplies a number, and padding=7,8 fills only the first two of top, right,
    // bottom and left.
    GXBMFontConfiguration* configuration = parse(
        "info face=\"x\" padding=7,8\n"
        "common lineHeight=12 base=3\n"
        "common lineHeight= base=4\n"
        "common lineHeight\n"
        "page id=0 file=\"first.png\"\n"
        "page id=1 file=\"unterminated.png\n"
        "page id=2\n"
        "char id=70 x=5 width=6\n"
        "char id=71 x=abc y=-2 width=1e40 height=nan xoffset=99999 yoffset=-99999 xadvance=\n"
        "kerning first=9\n");
    EXPECT_EQ(configuration->getPadding().top, 7);
    EXPECT_EQ(configuration->getPadding().right, 8);
    EXPECT_EQ(configuration->getPadding().bottom, 0);
    EXPECT_EQ(configuration->getPadding().left, 0);
    EXPECT_EQ(configuration->getCommonHeight(), 12);
    // The second page line lacks its closing quote and the third has no file key, so the first
    // page's name stays.
    EXPECT_EQ(configuration->getAtlasName(), m_folder.file("first.png")) << "kept without two quotes";

    const gxBMFontDef* partial = configuration->fontDefForCharacter(70);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->rect.origin.x, 5);
    EXPECT_EQ(partial->rect.size.width, 6);
    EXPECT_EQ(partial->rect.origin.y, 0);
    EXPECT_EQ(partial->xAdvance, 0);

    const gxBMFontDef* odd = configuration->fontDefForCharacter(71);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->rect.origin.x, 0) << "no number";
    EXPECT_EQ(odd->rect.origin.y, -2);
    // 1e40 exceeds the largest float, about 3.4e38, so it is refused just like the nan given for
    // the height.
    EXPECT_EQ(odd->rect.size.width, 0) << "no finite number";
    EXPECT_EQ(odd->rect.size.height, 0);
    EXPECT_EQ(odd->xOffset, 32767) << "clamped to 16 bits";
    EXPECT_EQ(odd->yOffset, -32768);
    EXPECT_EQ(configuration->kerningAmount(9, 0), 0);
}

TEST_F(BMFontConfigurationTest, MalformedTextParsesWithoutReadingPastIt)
{
    // Values of 20000 and 5000 characters check that a long line or number does not overrun
    // anything.
    const std::string longLine = "char id=72 x=" + std::string(20000, '9') + " width=" + std::string(5000, 'x');
    const std::string texts[] = {
        "",
        "\n\n\n",
        "char",
        "char id=",
        "char id=65 x=",
        "info face",
        "info face=\"a\" padding=",
        "info face=\"a\" padding=1,",
        "info face=\"a\" padding=,1",
        "page id",
        "page id=\"",
        "kerning first",
        "kerning first=",
        longLine,
        "common lineHeight=15\r\nchar id=73 x=1\r\n",
        "char id=74 xadvance=3",  // no line feed at the end
        std::string("char id=75 xadvance=3\0char id=76", 32),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        // parse itself expects each text to be accepted. Beyond that, the texts only have to be
        // read without going past their end, even when cut off inside a key, a value or a quote.
        parse(text);
    }
    GXBMFontConfiguration* crlf = parse("common lineHeight=15\r\nchar id=73 x=1\r\n");
    EXPECT_EQ(crlf->getCommonHeight(), 15) << "a carriage return does no harm";
    EXPECT_EQ(crlf->fontDefForCharacter(73)->rect.origin.x, 1);
    EXPECT_NE(parse("char id=74 xadvance=3")->fontDefForCharacter(74), nullptr);
    // The explicit length 21 covers 10 characters, the zero byte and 10 more; without it the
    // string constructor would stop at the zero.
    EXPECT_EQ(parse(std::string("char id=75\0char id=76", 21))->fontDefForCharacter(76), nullptr)
        << "the text ends at a zero byte";
    EXPECT_EQ(parse(longLine)->fontDefForCharacter(72)->rect.size.width, 0);
}

}  // namespace
