/*
 * Pins down the JSON text writer from two sides: one test compares its layout character by
 * character with a literal, the other parses the written text back and expects nothing to be lost.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/ContentWriter.h"

using namespace engine;

namespace {

TEST(ContentWriter, ShortPlainValuesOnOneLineEverythingElseOneItemALine) {
    Json doc = Json::parse(R"({"objects": [{"name": "Pad", "position": [0, 1.5, -20],
        "tags": [], "components": [{"type": "Box", "size": [4, 0.2, 6], "on": true},
        {"type": "Renderer", "material": {"name": "Pad", "color": [1, 0, 0, 1]},
         "note": "a text long enough that this component cannot go on one line of a hundred"}],
        "path": ["a", "b"], "empty": {}}]})");
    // The literal is the entire expected text, so the two-space steps and the newline after the
    // last brace are checked too. A list of objects opens up even when an item in it fits on one
    // line.
    EXPECT_EQ(WriteContentText(doc), R"({
  "objects": [
    {
      "name": "Pad",
      "position": [0, 1.5, -20],
      "tags": [],
      "components": [
        {"type": "Box", "size": [4, 0.2, 6], "on": true},
        {
          "type": "Renderer",
          "material": {"name": "Pad", "color": [1, 0, 0, 1]},
          "note": "a text long enough that this component cannot go on one line of a hundred"
        }
      ],
      "path": ["a", "b"],
      "empty": {}
    }
  ]
}
)");
}

TEST(ContentWriter, ReadingTheTextBackGivesTheSameDocument) {
    // Key order, exact numbers, long lists and text needing escapes all survive.
    Json doc = Json::parse(R"({"z": 0.1, "a": [0.30000000000000004, 1e-7, -0.0, 12345678901],
        "long": [1111111111, 2222222222, 3333333333, 4444444444, 5555555555, 6666666666,
                 7777777777, 8888888888, 9999999999, 1111111111],
        "text": "say \"hi\"\n", "mixed": [1, {"x": [2]}, null]})");
    Json back = Json::parse(WriteContentText(doc));
    EXPECT_EQ(back, doc);
    // With sorted keys "a" would come first, so this shows that the order of the source is kept.
    EXPECT_EQ(back.begin().key(), "z");
    EXPECT_EQ(WriteContentText(back), WriteContentText(doc));
}

}  // namespace
