/*
 * Builds the gallery scene and checks that the main camera sees each picture of the art kit whole.
 * The images of sprites that fit on the screen are gathered first, then the kit's pictures are
 * looked up among them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/art/art_kit.h"
#include "scenes/gallery_scene.h"

namespace nestfall {
namespace {

class GallerySceneTest : public testing::EngineTest {};

TEST_F(GallerySceneTest, ShowsEveryPictureOfTheKitOnOnePortraitScreen) {
  BuildGalleryScene(engine());
  const Camera* camera = Camera::Main(world());
  ASSERT_NE(camera, nullptr);
  const float halfHeight = camera->orthographicSize;
  // The orthographic size is half the view's height, so a 9:16 screen reaches 9/16 of it to each
  // side: a size of 8 would give 4.5.
  const float halfWidth = halfHeight * 9.0f / 16.0f;

  // A picture counts as shown when some sprite shows it whole on the screen.
  std::vector<ArtKit::Picture> shown;
  for (const auto& object : world().objects()) {
    const auto* sprite = object->GetComponent<SpriteRenderer>();
    if (!sprite || !sprite->image) continue;
    const Vector3 at = object->transform().position();
    // The 0.01 lets a sprite lie flush with the edge despite float rounding.
    if (std::abs(at.x) + sprite->size.x / 2 <= halfWidth + 0.01f &&
        std::abs(at.y) + sprite->size.y / 2 <= halfHeight + 0.01f) {
      shown.push_back(sprite->image);
    }
  }
  for (const ArtKit::Picture& picture : ArtKit::Shared().AllPictures()) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), picture), shown.end())
        << picture->name << " is not shown whole";
  }
}

}  // namespace
}  // namespace nestfall
