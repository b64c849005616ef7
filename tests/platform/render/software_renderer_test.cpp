/*
 * Renders whole scenes in software and reads single pixels back to check sprites, pictures,
 * canvases and text. A test fills the stage's world, calls Draw, which collects a draw list from
 * the engine and hands it to the renderer, and then looks at the last frame; a later change to the
 * scene shows up after another Draw. World positions have y upward and the renderer's pixels count
 * from the top, so the stage converts between them. UI sizes come out at half their value on this
 * 540x960 screen.
 */
#include "platform/render/software_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_fixture.h"

namespace nestfall {
namespace {

using testing::UiStage;

constexpr Color32 kBackground{10, 20, 30, 255};
constexpr Color32 kRed{220, 30, 30, 255};
constexpr Color32 kBlue{30, 30, 220, 255};

/// A 540x960 screen with a camera of half-height 6.33 (75.83 pixels per world unit), drawn by
/// the software renderer.
struct RenderStage : UiStage {
  RenderStage() {
    camera = &world().CreateObject("Main Camera").AddComponent<Camera>();
    camera->backgroundColor = kBackground;
  }

  // Without an image the sprite is a plain rectangle of the given colour; with one, the colour
  // multiplies the picture. The object is returned so that a test can move, turn or hide it later.
  GameObject& AddSprite(const char* name, Vector3 at, Color32 color, Vector2 size = {1, 1},
                        std::shared_ptr<const Image> image = nullptr) {
    GameObject& object = world().CreateObject(name);
    object.transform().SetPosition(at);
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.color = color;
    sprite.size = size;
    sprite.image = std::move(image);
    return object;
  }

  void Draw() { renderer.Render(RenderSystem::Collect(engine())); }
  /// The pixel showing world point `at`.
  Color32 PixelOf(Vector3 at) const {
    const Vector3 pixel = camera->WorldToScreenPoint(at);
    // The camera measures y from the bottom and the frame from the top, so row 0 for the camera is
    // row 959 here. The 959 ties this to the stage's first screen size.
    return renderer.PixelAt(static_cast<int>(pixel.x), 959 - static_cast<int>(pixel.y));
  }

  Camera* camera = nullptr;
  SoftwareRenderer renderer{engine().log()};
};

std::shared_ptr<const Image> SolidImage(Color32 color, int size = 8) {
  auto image = std::make_shared<Image>("solid", size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) image->Set(x, y, color);
  }
  return image;
}

// Allows 2 steps per channel for the rounding of blends and tints. Alpha is not compared.
void ExpectColourNear(Color32 actual, Color32 expected) {
  EXPECT_NEAR(actual.r, expected.r, 2);
  EXPECT_NEAR(actual.g, expected.g, 2);
  EXPECT_NEAR(actual.b, expected.b, 2);
}

TEST(SoftwareRendererTest, ASpriteColoursThePixelsAtItsWorldPosition) {
  struct Case {
    Vector3 at;
    float halfHeight;
    Vector2 expectedPixel;  // from the top-left
  };
  // For the second case, x is 270 + 75.83 = 345.8 and y is 480 - 2 * 75.83 = 328.3, as a higher
  // world y means a smaller row.
  const Case cases[] = {
      {{0, 0, 0}, 6.33f, {270, 480}},
      {{1, 2, 0}, 6.33f, {345.8f, 328.3f}},
      {{-3, -5, 0}, 6.33f, {42.5f, 859.2f}},
      {{1, 2, 0}, 3.0f, {430, 160}},  // 160 pixels per unit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.at.x << "," << c.at.y << " half-height " << c.halfHeight);
    RenderStage stage;
    stage.camera->orthographicSize = c.halfHeight;
    stage.AddSprite("Egg", c.at, kRed, {0.2f, 0.2f});
    stage.Draw();
    const int x = static_cast<int>(c.expectedPixel.x);
    const int y = static_cast<int>(c.expectedPixel.y);
    EXPECT_EQ(stage.renderer.PixelAt(x, y), kRed);
    // The egg reaches 0.1 units from its centre, so 0.3 units away is clearly background at either
    // zoom.
    const int outside = static_cast<int>(0.3f * stage.camera->PixelsPerUnit(540, 960));
    EXPECT_EQ(stage.renderer.PixelAt(x + outside, y), kBackground);
    EXPECT_EQ(stage.renderer.PixelAt(x, y - outside), kBackground);
  }
}

TEST(SoftwareRendererTest, NearerSpritesCoverFartherOnesAndLaterOnesWinTies) {
  struct Case {
    const char* what;
    float firstZ;
    float secondZ;
    Color32 expected;
  };
  // A smaller z is nearer to the viewer, whatever the order of creation, which only settles ties.
  const Case cases[] = {
      {"first nearer", -1, 0, kRed},
      {"second nearer", 0, -1, kBlue},
      {"first nearer, both far", 5, 7, kRed},
      {"equal z: the later one", 0, 0, kBlue},
      {"equal negative z: the later one", -2, -2, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderStage stage;
    stage.AddSprite("First", {0, 0, c.firstZ}, kRed);
    // Shifted by 0.2, so the sprites overlap from -0.3 to 0.5 and the pixel read at 0.1 belongs to
    // both.
    stage.AddSprite("Second", {0.2f, 0, c.secondZ}, kBlue);
    stage.Draw();
    EXPECT_EQ(stage.PixelOf({0.1f, 0, 0}), c.expected);
  }
}

TEST(SoftwareRendererTest, HiddenSpritesAreNotDrawn) {
  struct Case {
    const char* what;
    void (*hide)(GameObject& sprite, GameObject& parent);
  };
  // Each entry hides the egg in its own way, by its component, its object, its parent or its
  // place, and the same check then serves them all.
  const Case cases[] = {
      {"not visible",
       [](GameObject& s, GameObject&) { s.GetComponent<SpriteRenderer>()->visible = false; }},
      {"inactive", [](GameObject& s, GameObject&) { s.SetActive(false); }},
      {"parent inactive", [](GameObject&, GameObject& p) { p.SetActive(false); }},
      {"transparent",
       [](GameObject& s, GameObject&) { s.GetComponent<SpriteRenderer>()->color.a = 0; }},
      {"destroyed", [](GameObject& s, GameObject&) { s.world().DestroyImmediate(s); }},
      {"off the screen",
       [](GameObject& s, GameObject&) {
         // The screen shows 270 / 75.83, about 3.6 units to each side, so 9 is well outside.
         s.transform().SetPosition({9, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderStage stage;
    GameObject& parent = stage.world().CreateObject("EggContainer");
    GameObject& egg = stage.AddSprite("Egg", {0, 0, 0}, kRed);
    // Must come before the hide step, as switching off the parent can only affect the egg once it
    // is a child.
    egg.transform().SetParent(&parent.transform());
    c.hide(egg, parent);
    stage.Draw();
    EXPECT_EQ(stage.PixelOf({0, 0, 0}), kBackground);
  }
}

TEST(SoftwareRendererTest, SpritesTurnAndScaleWithTheirTransform) {
  RenderStage stage;
  // Ten times as long as it is high, so a point 0.8 along one axis is inside and the same distance
  // along the other is outside. The quarter turn swaps the two.
  GameObject& cannon = stage.AddSprite("Cannon", {0, 0, 0}, kRed, {2, 0.2f});
  stage.Draw();
  EXPECT_EQ(stage.PixelOf({0.8f, 0, 0}), kRed);
  EXPECT_EQ(stage.PixelOf({0, 0.8f, 0}), kBackground);

  cannon.transform().SetRotation(90);
  stage.Draw();
  EXPECT_EQ(stage.PixelOf({0.8f, 0, 0}), kBackground);
  EXPECT_EQ(stage.PixelOf({0, 0.8f, 0}), kRed);

  cannon.transform().SetRotation(0);
  // The scale multiplies the sprite's own size: 2 * 2 = 4 units wide, reaching 2 to each side, so
  // 1.8 is in and 2.2 is out.
  cannon.transform().SetLocalScale({2, 1, 1});
  stage.Draw();
  EXPECT_EQ(stage.PixelOf({1.8f, 0, 0}), kRed);
  EXPECT_EQ(stage.PixelOf({2.2f, 0, 0}), kBackground);
}

TEST(SoftwareRendererTest, TheSpriteColourMultipliesItsPicture) {
  RenderStage stage;
  stage.AddSprite("Egg", {0, 0, 0}, {128, 255, 255, 255}, {1, 1}, SolidImage({200, 100, 50, 255}));
  stage.AddSprite("Ghost", {2, 0, 0}, {255, 255, 255, 128}, {1, 1},
                  SolidImage({250, 250, 250, 255}));
  stage.Draw();
  // Red is 200 * 128 / 255 = 100; the other channels are multiplied by 255 / 255 and stay 100 and
  // 50.
  ExpectColourNear(stage.PixelOf({0, 0, 0}), {100, 100, 50, 255});
  // Red is 250 * 128 / 255 plus the background's 10 * 127 / 255, about 125.5 + 5 = 130.
  ExpectColourNear(stage.PixelOf({2, 0, 0}), {130, 135, 140, 255});  // half over the background
}

TEST(SoftwareRendererTest, PicturesAreDrawnUprightAndMirrorWithANegativeScale) {
  auto quarters = std::make_shared<Image>("quarters", 2, 2);
  quarters->Set(0, 0, kRed);   // top left
  quarters->Set(1, 0, kBlue);  // top right
  quarters->Set(0, 1, {0, 200, 0, 255});
  quarters->Set(1, 1, {255, 255, 255, 255});
  RenderStage stage;
  GameObject& sprite =
      stage.AddSprite("Quarters", {0, 0, 0}, {255, 255, 255, 255}, {4, 4}, quarters);
  stage.Draw();
  // Each quarter is 2 units wide, so 1.5 from the centre lies well inside one, away from the
  // seams.
  ExpectColourNear(stage.PixelOf({-1.5f, 1.5f, 0}), kRed);
  ExpectColourNear(stage.PixelOf({1.5f, 1.5f, 0}), kBlue);
  ExpectColourNear(stage.PixelOf({-1.5f, -1.5f, 0}), {0, 200, 0, 255});

  sprite.transform().SetLocalScale({-1, 1, 1});
  stage.Draw();
  ExpectColourNear(stage.PixelOf({-1.5f, 1.5f, 0}), kBlue);
  ExpectColourNear(stage.PixelOf({1.5f, 1.5f, 0}), kRed);
}

TEST(SoftwareRendererTest, OnePictureMakesOneTextureAndANewPictureIsNeverMistakenForAnOldOne) {
  RenderStage stage;
  const auto egg = SolidImage(kRed);
  for (int i = 0; i < 3; ++i)
    stage.AddSprite("Egg", {i - 1.0f, 0, 0}, {255, 255, 255, 255}, {0.5f, 0.5f}, egg);
  stage.Draw();
  // Three sprites hold the same image, so the cache must be keyed by picture and not by sprite.
  EXPECT_EQ(stage.renderer.cachedTextureCount(), 1u);

  // Let the first picture go and draw a fresh one, which may well land at the same address.
  GameObject& swap =
      stage.AddSprite("Swap", {0, 3, 0}, {255, 255, 255, 255}, {1, 1}, SolidImage(kRed));
  stage.Draw();
  ExpectColourNear(stage.PixelOf({0, 3, 0}), kRed);
  swap.GetComponent<SpriteRenderer>()->image = SolidImage(kBlue);
  stage.Draw();
  ExpectColourNear(stage.PixelOf({0, 3, 0}), kBlue);
}

TEST(SoftwareRendererTest, TheUiIsDrawnOverTheWorldInHierarchyOrder) {
  RenderStage stage;
  // Very near and 6 units wide, about 455 pixels, to show that no depth lifts a sprite above the
  // UI.
  stage.AddSprite("NearEgg", {0, 0, -100}, kRed, {6, 6});
  // Covers 200 x 200 pixels, x from 170 to 370. The sibling below covers 345 to 395, so the pixel
  // at 360 lies in both.
  GameObject& panel = stage.AddPanel("Panel", {0, 0}, {400, 400}, kBlue);
  stage.AddPanel("Badge", {0, 0}, {100, 100}, {0, 200, 0, 255}, &panel);
  stage.AddPanel("Sibling", {200, 0}, {100, 100}, {255, 255, 0, 255});
  stage.Draw();
  EXPECT_EQ(stage.renderer.PixelAt(270, 480), (Color32{0, 200, 0, 255}));    // child over parent
  EXPECT_EQ(stage.renderer.PixelAt(360, 480), (Color32{255, 255, 0, 255}));  // later sibling over
  EXPECT_EQ(stage.renderer.PixelAt(200, 480), kBlue);                        // panel over sprite
  EXPECT_EQ(stage.renderer.PixelAt(100, 480), kRed);
}

TEST(SoftwareRendererTest, CanvasesAreDrawnBySortingOrderAndNestedOnesOnce) {
  RenderStage stage;
  GameObject& overlay = stage.world().CreateObject("Overlay");
  // Created first and still expected on top, so the sorting order must outweigh the order of
  // creation.
  overlay.AddComponent<Canvas>().sortingOrder = 5;
  stage.AddPanel("Top", {0, 0}, {200, 200}, kRed, &overlay);
  GameObject& below = stage.world().CreateObject("Below");
  below.AddComponent<Canvas>().sortingOrder = -5;
  stage.AddPanel("Bottom", {0, 0}, {400, 400}, kBlue, &below);
  // A canvas inside another could be reached twice, once by itself and once through its parent,
  // which the half-transparent panel below would reveal.
  GameObject& nested = stage.world().CreateObject("Nested", &below);
  nested.AddComponent<Canvas>();
  stage.AddPanel("Middle", {0, 0}, {300, 300}, {0, 200, 0, 128}, &nested);
  stage.Draw();
  EXPECT_EQ(stage.renderer.PixelAt(270, 480), kRed);
  // Half-transparent green over blue, blended once.
  ExpectColourNear(stage.renderer.PixelAt(270 - 70, 480), {15, 115, 110, 255});
  // The middle panel is 150 pixels wide and starts at 195, so at 180 the bottom one shows alone.
  EXPECT_EQ(stage.renderer.PixelAt(270 - 90, 480), kBlue);
}

TEST(SoftwareRendererTest, AButtonShowsItsDisabledTint) {
  RenderStage stage;
  UiButton& button = stage.AddButton("ButtonPlay", {0, 0}, {400, 200});
  stage.Draw();
  EXPECT_EQ(stage.renderer.PixelAt(270, 480), (Color32{255, 255, 255, 255}));
  button.interactable = false;
  button.disabledColor = {100, 100, 100, 255};
  // Changing the button's fields does nothing to the pixels already drawn, so the frame is
  // rendered again before it is read.
  stage.Draw();
  EXPECT_EQ(stage.renderer.PixelAt(270, 480), (Color32{100, 100, 100, 255}));
}

// Counts pixels whose red is above 128, with right and bottom excluded. The stage's background has
// a red of 10 and is not counted, while white text is.
int BrightPixelsIn(const SoftwareRenderer& renderer, int left, int top, int right, int bottom) {
  int bright = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) bright += renderer.PixelAt(x, y).r > 128;
  }
  return bright;
}

TEST(SoftwareRendererTest, LabelsAreSetInTheirRectangle) {
  RenderStage stage;
  auto& label = stage.AddRect("TextScore", {0, 0}, {800, 200}).AddComponent<UiText>();
  label.text = "12345";
  label.fontSize = 120;
  stage.Draw();
  // 400x100 screen pixels at the centre: the digits fill part of it, and nothing falls outside.
  EXPECT_GT(BrightPixelsIn(stage.renderer, 70, 430, 470, 530), 1000);
  EXPECT_EQ(BrightPixelsIn(stage.renderer, 0, 0, 540, 400), 0);

  // The rectangle still spans x from 70 to 470. Moving the text to its left edge must fill the
  // first 100 columns and empty the last 70.
  label.alignment = TextAlignment::kLeft;
  stage.Draw();
  EXPECT_GT(BrightPixelsIn(stage.renderer, 70, 430, 170, 530), 200);
  EXPECT_EQ(BrightPixelsIn(stage.renderer, 400, 430, 470, 530), 0);
}

TEST(SoftwareRendererTest, AnOutlineRimsTheGlyphsAndFadesWithTheText) {
  RenderStage stage;
  auto& label = stage.AddRect("PopUp", {0, 0}, {800, 200}).AddComponent<UiText>();
  label.text = "+90";
  label.fontSize = 120;
  // Draws a fresh frame and counts the strongly red pixels around the label. White text fails on
  // green and blue, and the background fails on red, so what remains is the outline.
  const auto rimPixels = [&] {
    stage.Draw();
    int count = 0;
    for (int y = 400; y < 560; ++y) {
      for (int x = 60; x < 480; ++x) {
        const Color32 pixel = stage.renderer.PixelAt(x, y);
        count += pixel.r > 150 && pixel.g < 90 && pixel.b < 90;
      }
    }
    return count;
  };
  EXPECT_EQ(rimPixels(), 0) << "no outline by default";
  label.outline = kRed;
  label.outlineWidth = 6;
  EXPECT_GT(rimPixels(), 300);
  EXPECT_GT(BrightPixelsIn(stage.renderer, 70, 430, 470, 530), 300) << "the text stays on top";
  // The outline keeps its own opaque colour and width here, so it can vanish only if the text's
  // alpha is applied to it too.
  label.color.a = 0;
  EXPECT_EQ(rimPixels(), 0) << "a faded-out text leaves no rim";
}

TEST(SoftwareRendererTest, WithoutAFontLabelsAreSkippedAndThatIsLoggedOnce) {
  UiStage stage;
  // The stage is a plain UiStage because RenderStage makes its renderer from the log alone,
  // leaving no way to give a font path.
  SoftwareRenderer renderer(stage.engine().log(), "/nonexistent/font.ttf");
  stage.AddRect("TextScore", {0, 0}, {800, 200}).AddComponent<UiText>().text = "12345";
  // Three frames, so that a message written once per frame would be counted three times.
  for (int i = 0; i < 3; ++i) renderer.Render(RenderSystem::Collect(stage.engine()));
  EXPECT_EQ(BrightPixelsIn(renderer, 0, 0, 540, 960), 0);
  int fontLines = 0;
  for (const auto& line : stage.engine().log().lines())
    fontLines += line.find("font") != std::string::npos;
  EXPECT_EQ(fontLines, 1);
}

TEST(SoftwareRendererTest, TheFrameFollowsTheScreenSize) {
  RenderStage stage;
  stage.Draw();
  EXPECT_EQ(stage.renderer.width(), 540);
  stage.engine().SetScreenSize(360, 800);
  // The renderer takes its size from the frame it is given, so the new screen size reaches it with
  // this call.
  stage.Draw();
  const Image frame = stage.renderer.Snapshot();
  EXPECT_EQ(frame.width, 360);
  EXPECT_EQ(frame.height, 800);
  EXPECT_EQ(frame.At(10, 10), kBackground);
}

TEST(SoftwareRendererTest, OutlandishSizesAndPositionsAreDrawnSafely) {
  struct Case {
    float scale;
    bool covers;  // whether the screen must show it (beyond all reason it need not)
  };
  // The screen is about 7.1 by 12.66 units and the giant 7.2 by 12.66 before scaling, so from 1.5
  // up it must fill the corners. At a million, getting through Draw is enough.
  for (const Case& c : {Case{1.5f, true}, Case{30, true}, Case{1e6f, false}}) {
    SCOPED_TRACE(c.scale);
    RenderStage stage;
    // A position that is not a number fails every ordinary comparison, so it could slip past a
    // simple off-screen test. It is also nearer than the giant and must not hide it at the
    // corners.
    stage.AddSprite("Lost", {std::nanf(""), 0, -5}, kBlue, {1, 1}, SolidImage(kBlue));
    GameObject& giant =
        stage.AddSprite("Giant", {0, 0, 0}, {255, 255, 255, 255}, {7.2f, 12.66f}, SolidImage(kRed));
    giant.transform().SetLocalScale({c.scale, c.scale, 1});
    auto& label = stage.AddRect("Huge", {0, 0}, {800, 200}).AddComponent<UiText>();
    label.text = "8";
    label.fontSize = 1e9f;
    stage.Draw();
    if (c.covers) {
      // The corners lie outside the label's rectangle, which spans x from 70 to 470, so they show
      // the giant whatever becomes of the huge text.
      ExpectColourNear(stage.renderer.PixelAt(5, 5), kRed);
      ExpectColourNear(stage.renderer.PixelAt(534, 954), kRed);
    }
  }
}

TEST(SoftwareRendererTest, BrokenPicturesAreSkipped) {
  RenderStage stage;
  auto broken = std::make_shared<Image>();
  broken->width = 4;
  broken->height = 4;  // but no pixels
  stage.AddSprite("Broken", {0, 0, 0}, kRed, {1, 1}, broken);
  // An image object without pixels is not the same as no image. A sprite without one is drawn as a
  // plain red rectangle, and here nothing may appear.
  stage.AddSprite("Empty", {1, 0, 0}, kRed, {1, 1}, std::make_shared<Image>());
  stage.Draw();
  EXPECT_EQ(stage.PixelOf({0, 0, 0}), kBackground);
  EXPECT_EQ(stage.PixelOf({1, 0, 0}), kBackground);
}

}  // namespace
}  // namespace nestfall
