/*
 * Feeds mouse, finger and back-key events into the queue and checks what Input reports frame by
 * frame. Events wait in the queue until NextFrame opens a new input frame and applies them, so
 * nothing shows up before that call. Pressed and released are reported for one frame, while held
 * and the touch count last until a later event changes them.
 */
#include "platform/input/pointer_event_queue.h"

#include <gtest/gtest.h>

#include "platform/core/input.h"

namespace nestfall {
namespace {

/// Runs one frame of input from the queue, as the engine's input step does.
Input& NextFrame(PointerEventQueue& queue, Input& input) {
  // The frame has to be opened before the queue writes into it, or the new events would be mixed
  // with the last frame's.
  input.BeginFrame();
  queue.Apply(input);
  return input;
}

TEST(PointerEventQueueTest, AMouseClickIsAPressThenARelease) {
  PointerEventQueue queue;
  Input input;
  queue.MouseDown({100, 760});
  NextFrame(queue, input);
  EXPECT_TRUE(input.pointerDown());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.mousePosition(), (Vector3{100, 760, 0}));

  queue.MouseMove({120, 700});
  NextFrame(queue, input);
  EXPECT_FALSE(input.pointerDown());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.mousePosition(), (Vector3{120, 700, 0}));

  queue.MouseUp({130, 690});
  NextFrame(queue, input);
  EXPECT_TRUE(input.pointerUp());
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(PointerEventQueueTest, TapsQuickerThanAFrameAreSpreadOverFrames) {
  PointerEventQueue queue;
  Input input;
  queue.MouseDown({1, 1});
  queue.MouseUp({1, 1});
  queue.MouseDown({2, 2});
  queue.MouseUp({2, 2});

  // A press and its own release may share a frame, but a second press waits for the next one. The
  // four events therefore take two frames, and the third finds the queue empty.
  NextFrame(queue, input);
  EXPECT_TRUE(input.pointerDown() && input.pointerUp());
  EXPECT_EQ(input.mousePosition(), (Vector3{1, 1, 0}));
  NextFrame(queue, input);
  EXPECT_TRUE(input.pointerDown() && input.pointerUp());
  EXPECT_EQ(input.mousePosition(), (Vector3{2, 2, 0}));
  NextFrame(queue, input);
  EXPECT_FALSE(input.pointerDown() || input.pointerUp());
  EXPECT_TRUE(queue.empty());
}

TEST(PointerEventQueueTest, TheFirstFingerIsThePrimaryPointerAndOthersOnlyCount) {
  PointerEventQueue queue;
  Input input;
  queue.FingerDown(7, {100, 200});
  NextFrame(queue, input);
  EXPECT_TRUE(input.pointerDown());
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.firstTouchPosition(), (Vector2{100, 200}));

  // The first finger down stays primary even though the second has a lower id. Finger 3 raises the
  // touch count to 2, but its press, move and release never reach the pointer.
  queue.FingerDown(3, {400, 400});
  queue.FingerMove(3, {410, 410});
  queue.FingerMove(7, {110, 220});
  NextFrame(queue, input);
  EXPECT_FALSE(input.pointerDown());
  EXPECT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.firstTouchPosition(), (Vector2{110, 220}));
  EXPECT_EQ(input.mousePosition(), (Vector3{110, 220, 0}));

  queue.FingerUp(3, {410, 410});
  NextFrame(queue, input);
  EXPECT_FALSE(input.pointerUp());
  EXPECT_EQ(input.touchCount(), 1);

  queue.FingerUp(7, {120, 230});
  NextFrame(queue, input);
  EXPECT_TRUE(input.pointerUp());
  EXPECT_EQ(input.mousePosition(), (Vector3{120, 230, 0}));
}

TEST(PointerEventQueueTest, TheBackKeyCountsInOneFrame) {
  PointerEventQueue queue;
  Input input;
  queue.BackKey();
  // One key event must not be seen twice, so the second frame reports nothing.
  EXPECT_TRUE(NextFrame(queue, input).backKeyDown());
  EXPECT_FALSE(NextFrame(queue, input).backKeyDown());
}

}  // namespace
}  // namespace nestfall
