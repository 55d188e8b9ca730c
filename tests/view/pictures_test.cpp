// Which picture ids exist: the numbered set and nothing beside it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/view/pictures.h"

namespace vask::test {
namespace {

TEST(PictureIds, EveryNumberedPictureExistsAndNoOther) {
  const auto& ids = AllPictureIds();
  for (int id = -2; id < 1000; ++id)
    EXPECT_EQ(PictureExists(id), std::binary_search(ids.begin(), ids.end(), id)) << id;
  for (int id : {0, 100, 121, 139, 399, 411, 606, kSpeakBoxPic, kClosePic, 1 << 30, -(1 << 30)})
    EXPECT_FALSE(PictureExists(id)) << id;
  for (int id : {101, 201, 380, 605}) EXPECT_TRUE(PictureExists(id)) << id;
}

}  // namespace
}  // namespace vask::test
