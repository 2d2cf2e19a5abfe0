/*
 * Checks that encoding and decoding undo each other for text and raw bytes, and that malformed
 * input gives an empty optional, not partial output.
 */
#include "platform/storage/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Base64Test, EncodesKnownVectorsAndDecodesThemBack) {
    // The last entry passes its length, 4, because its zero byte would otherwise end the string
    // early.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00\x7f", 4), "//4Afw=="},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
}

TEST(Base64Test, RoundTripsUtf8Json) {
    const std::string json = "{\"name\":\"Zombie \xc3\xa9\xe2\x82\xac\",\"hp\":[1,2,3]}";
    EXPECT_EQ(Base64::Decode(Base64::Encode(json)), json);
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n"), "foobar");  // line breaks are ignored
}

TEST(Base64Test, RejectsTextThatIsNotBase64) {
    // Lengths must be multiples of four: "Zm9" lacks its padding, "Zg===" has one too many, and
    // "Zg==Zg==" continues after padding.
    for (const char* text : {"{\"a\":1}", "Zm9", "Zm9vY", "Zg=", "Zg===", "Zg==Zg==", "Z=g=", "Zm9v!"}) {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    }
}

}  // namespace
