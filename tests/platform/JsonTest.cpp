/*
 * Pins down the JSON reader and writer by feeding literal text to json::parse and comparing
 * json::write output byte for byte. A parse ends as a value, a null or an error, and the tests
 * settle which before they look inside. The write tests build json::Value trees by hand, and the
 * last one joins both halves by parsing, writing and parsing again. The non-finite test also uses
 * the static Log capture and echo, and sets both back at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Json.h"
#include "platform/Log.h"

namespace morvane::platform {
namespace {

TEST(JsonParse, TellsValueFromNullFromError) {
    EXPECT_TRUE(json::parse("{\"a\":1}").hasValue());
    // Text with nothing in it counts as null and not as an error, with or without a UTF-8 byte
    // order mark in front, so isNull and isError have to be asked separately.
    for (const char* nullText : {"", "   \n", "null", "\xEF\xBB\xBFnull", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(nullText);
        json::Result r = json::parse(nullText);
        EXPECT_TRUE(r.isNull());
        EXPECT_FALSE(r.isError());
    }
    json::Result bad = json::parse("{\"a\": tru}");
    ASSERT_TRUE(bad.isError());
    EXPECT_FALSE(bad.error().empty());
    // nlohmann::json puts this prefix on its exception texts; it must not reach the message.
    EXPECT_EQ(bad.error().find("[json.exception"), std::string::npos) << bad.error();
    // Counting from 0, the t of tru sits at offset 6, so the reported place has to lie past the
    // start of the bad literal, not at the start of the text.
    EXPECT_GE(bad.errorOffset(), 7u);
    EXPECT_TRUE(json::parse("[1,2] x").isError());
    EXPECT_TRUE(json::parse("\"\xC3\x28\"").isError()); // malformed UTF-8
}

TEST(JsonParse, DropsBomAndKeepsLastOfRepeatedNames) {
    json::Result r = json::parse("\xEF\xBB\xBF{\"a\":1,\"b\":2,\"a\":3}");
    ASSERT_TRUE(r.hasValue());
    const json::Value& v = r.value();
    ASSERT_EQ(v.size(), 2u);
    // A repeated name keeps its first place but takes its last value: a stays at index 0 and holds
    // 3, and the size is 2.
    EXPECT_EQ(v.members()[0].first, "a");
    EXPECT_EQ(v["a"].asInt(), 3);
    EXPECT_EQ(v["b"].asInt(), 2);
    // Looking up an absent name gives a null value instead of failing, so through this operator it
    // looks the same as a name stored with null.
    EXPECT_TRUE(v["missing"].isNull());
}

TEST(JsonParse, BigObjectsWithRepeatedNames) {
    std::string text = "{";
    // i and i + 10000 share a name, so k3 is given 3 first and 10003 later, and 20000 members
    // shrink to 10000.
    for (int i = 0; i < 20000; ++i)
        text += "\"k" + std::to_string(i % 10000) + "\":" + std::to_string(i) + ",";
    // The last comma becomes the closing brace, since JSON allows no trailing comma.
    text.back() = '}';
    json::Result r = json::parse(text);
    ASSERT_TRUE(r.hasValue());
    EXPECT_EQ(r.value().size(), 10000u);
    EXPECT_EQ(r.value().members()[3].first, "k3");
    EXPECT_EQ(r.value()["k3"].asInt(), 10003);
}

TEST(JsonParse, KeepsNumberKindsAndText) {
    // The fifth number is 2^64 - 1, above the int64 limit of 2^63 - 1; it becomes a real instead
    // of wrapping or failing the parse.
    json::Result r = json::parse("[1, -0, 1.50, 1e2, 18446744073709551615, 3.6000001]");
    ASSERT_TRUE(r.hasValue());
    const json::Value& a = r.value();
    EXPECT_TRUE(a[0].isInt());
    EXPECT_TRUE(a[2].isReal());
    EXPECT_EQ(a[2].numberText(), "1.50");
    EXPECT_EQ(a[3].asDouble(), 100.0);
    EXPECT_TRUE(a[4].isReal()); // beyond int64
    EXPECT_EQ(a[5].asFloat(), 3.6000001f);
}

TEST(JsonParse, RefusesDeepNestingWithoutCrashing) {
    // A parser that recursed once per bracket without a limit could run out of stack here. The
    // text is also unclosed, so the point is that the call returns at all; any limit must still
    // let 100 levels through.
    std::string deep(100000, '[');
    json::Result r = json::parse(deep);
    EXPECT_TRUE(r.isError());
    std::string ok = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(json::parse(ok).hasValue());
}

TEST(JsonWrite, RealsInTheirOwnPrecision) {
    struct Case {
        json::Value value;
        const char* text;
    };
    // Reals get the few digits that read back to the same value in their own type: 3 * 1.2f is
    // 3.6000001 as a float, but the same number as a double needs 3.6000001430511475. Whole reals
    // keep ".0", which tells them from integers, and negative zero loses its sign.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers must not pass through
    // one.
    const Case cases[] = {
        {json::Value(0.0f), "0.0"},
        {json::Value(14.0f), "14.0"},
        {json::Value(3 * 1.2f), "3.6000001"},
        {json::Value(3.6000001430511475), "3.6000001430511475"},
        {json::Value(0.1), "0.1"},
        {json::Value(0.1f), "0.1"},
        {json::Value(-2.5), "-2.5"},
        {json::Value(1e15), "1E+15"},
        {json::Value(123456789.0), "123456789.0"},
        {json::Value(1e-5), "1E-05"},
        {json::Value(-0.0), "0.0"},
        {json::Value(int64_t(9007199254740993)), "9007199254740993"},
        {json::Value(-7), "-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(json::write(c.value), c.text);
    }
}

TEST(JsonWrite, RefusesNonFiniteReals) {
    Log::StartCapture();
    Log::SetEcho(false);
    json::Value a = json::Value::array();
    a.push(std::numeric_limits<double>::quiet_NaN());
    a.push(std::numeric_limits<float>::infinity());
    // JSON has no spelling for NaN or infinity, so each is written as 0.0 and logged as one error.
    EXPECT_EQ(json::write(a), "[0.0,0.0]");
    int errors = 0;
    for (const LogEntry& e : Log::Captured())
        errors += e.level == LogLevel::Error;
    EXPECT_EQ(errors, 2);
    Log::SetEcho(true);
    Log::StopCapture();
}

TEST(JsonWrite, StringEscapes) {
    json::Value v = std::string("q\" b\\ \b\f\n\r\t \x01\x1f / 한글 \x7f");
    EXPECT_EQ(json::write(v), "\"q\\\" b\\\\ \\b\\f\\n\\r\\t \\u0001\\u001f / 한글 \x7f\"");
    // Invalid UTF-8 would make a file that cannot be read back.
    json::Value bad = std::string("a\xC3(b\xED\xA0\x80");
    std::string text = json::write(bad);
    // C3 needs a continuation byte but meets "(", so it alone turns into EF BF BD (U+FFFD) and "("
    // survives. ED A0 80 encodes a surrogate, which UTF-8 forbids, and each of its three bytes is
    // replaced separately.
    EXPECT_EQ(text, "\"a\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
    EXPECT_TRUE(json::parse(text).hasValue());
}

TEST(JsonWrite, CompactAndIndentedLayout) {
    json::Value v = json::Value::object();
    v.set("token", "abc");
    EXPECT_EQ(json::write(v, json::Indented), "{\n  \"token\": \"abc\"\n}");
    json::Value doc = json::Value::object();
    doc.set("a", json::Value::array());
    doc.set("o", json::Value::object());
    json::Value list = json::Value::array();
    list.push(1);
    list.push(nullptr);
    list.push(true);
    doc.set("l", list);
    json::Value inner = json::Value::object();
    inner.set("x", 1.5f);
    doc.set("i", inner);
    // Members come out in the order they were set, a, o, l, i, not sorted by name.
    EXPECT_EQ(json::write(doc), "{\"a\":[],\"o\":{},\"l\":[1,null,true],\"i\":{\"x\":1.5}}");
    EXPECT_EQ(json::write(doc, json::Indented), "{\n"
                                                "  \"a\": [],\n"
                                                "  \"o\": {},\n"
                                                "  \"l\": [\n"
                                                "    1,\n"
                                                "    null,\n"
                                                "    true\n"
                                                "  ],\n"
                                                "  \"i\": {\n"
                                                "    \"x\": 1.5\n"
                                                "  }\n"
                                                "}");
}

TEST(JsonWrite, RoundTripsThroughParse) {
    const char* text = "{\"n\":null,\"b\":false,\"i\":-12,\"r\":0.25,\"s\":\"\\u00e9\\n\",\"a\":[[],{}]}";
    json::Result r = json::parse(text);
    ASSERT_TRUE(r.hasValue());
    EXPECT_EQ(json::write(r.value()),
              "{\"n\":null,\"b\":false,\"i\":-12,\"r\":0.25,\"s\":\"é\\n\",\"a\":[[],{}]}");
    EXPECT_TRUE(json::parse(json::write(r.value(), json::Indented)).value() == r.value());
}

} // namespace
} // namespace morvane::platform
