/*
 * Runs a modal text prompt built from UI objects. Open makes the object tree and starts SDL text
 * input; TakeInput then edits text_ from each frame's typed characters and erasures and redraws
 * the field. Close removes the tree, stops text input and hands the result to the callback given
 * to Open. The root object doubles as the open state: isOpen is true just while root_ still refers
 * to a live object. TakeInput has to run after the UI has handled the frame's presses, because it
 * blanks the input.
 */
#include "platform/services/name_prompt.h"

#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/services/player_name.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus_group.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace nestfall {
namespace {

/// The characters of a UTF-8 text, each as its own bytes.
std::vector<std::string> Characters(std::string_view text) {
  // The lead byte gives the length: "é" starts with 0xC3, and 0xC3 & 0xE0 is 0xC0, so it takes two
  // bytes. A character cut short at the end of the text yields just the bytes left, since substr
  // stops at the end.
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                                                       : 4;
    characters.emplace_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

GameObject& AddRect(World& world, std::string name, GameObject& parent, Vector2 position,
                    Vector2 size) {
  GameObject& object = world.CreateObject(std::move(name), &parent);
  auto& rect = object.AddComponent<UiRect>();
  rect.anchoredPosition = position;
  rect.size = size;
  return object;
}

UiText& AddText(GameObject& object, std::string text, float fontSize, Color32 ink, bool bold) {
  auto& label = object.AddComponent<UiText>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = ink;
  label.bold = bold;
  return label;
}

}  // namespace

// Opening over a prompt that is still open replaces it: the old tree goes, and its callback is
// dropped without being run.
void NamePrompt::Open(std::string placeholder, Done done) {
  placeholder_ = std::move(placeholder);
  text_.clear();
  done_ = std::move(done);
  if (GameObject* open = root_.Get()) engine_.world().DestroyImmediate(*open);
  Build();
  SDL_StartTextInput();
}

// Does nothing when no prompt is open, so one Open leads to at most one callback. The tree, the
// refs and done_ are all cleared before the callback runs, so the callback may call Open again
// without its new state being wiped here.
void NamePrompt::Close(std::optional<std::string> name) {
  GameObject* open = root_.Get();
  if (!open) return;
  engine_.world().DestroyImmediate(*open);
  root_.Reset();
  field_.Reset();
  // A button click closes the prompt before TakeInput runs in that frame. The flag makes TakeInput
  // blank the input all the same, so the click does not also act on the game.
  closedThisFrame_ = true;
  SDL_StopTextInput();
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(std::move(name));
}

// Erasures are applied before typed characters, whatever their order within the frame: "Ann" with
// one erasure and a typed "a" becomes "Ana". Working on whole characters keeps Backspace from
// splitting a multi-byte letter.
void NamePrompt::TakeInput() {
  if (isOpen()) {
    Input& input = engine_.input();
    std::vector<std::string> characters = Characters(text_);
    for (int erased = 0; erased < input.erased() && !characters.empty(); ++erased) {
      characters.pop_back();
    }
    // The letter on either side lets a character be judged as one inside a name, so a space is not
    // judged as the start or end of one. The length limit counts characters, not bytes.
    for (const std::string& character : Characters(input.typed())) {
      // One character at a time, each checked by the board's own rule.
      if (characters.size() < kLongestPlayerName && PlayerName("a" + character + "a")) {
        characters.push_back(character);
      }
    }
    std::string text;
    for (const std::string& character : characters) text += character;
    if (text != text_) {
      text_ = std::move(text);
      ShowText();
    }
    // Both keys must be read before the input is blanked below.
    const bool confirm = input.wentDown(Control::kConfirm);
    const bool later = input.backKeyDown();
    engine_.input() = Input();
    // Confirming a text that PlayerName turns down leaves the prompt open. When both keys arrive
    // in one frame, a usable name wins over putting it off.
    if (confirm && PlayerName(text_)) {
      Close(PlayerName(text_));
    } else if (later) {
      Close(std::nullopt);
    }
    return;
  }
  if (closedThisFrame_) engine_.input() = Input();
  closedThisFrame_ = false;
}

void NamePrompt::ShowText() {
  GameObject* field = field_.Get();
  if (!field) return;
  auto* label = field->GetComponent<UiText>();
  if (!label) return;
  // The trailing "|" stands in for a cursor and is only in the label, never in text_.
  label->text = text_.empty() ? placeholder_ : text_ + "|";
  label->color = text_.empty() ? style_.date : style_.row;
}

void NamePrompt::Build() {
  World& world = engine_.world();
  GameObject& root = world.CreateObject("NamePrompt");
  // Keeps the prompt and its pending callback alive across a scene change.
  root.DontDestroyOnLoad();
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  root_ = RefTo(root);
  root.AddComponent<UiFocusGroup>();

  GameObject& backdrop = world.CreateObject("NamePromptBackdrop", &root);
  backdrop.AddComponent<UiRect>().Fill();
  backdrop.AddComponent<UiImage>().color = style_.backdrop;

  GameObject& panel = AddRect(world, "NamePromptPanel", backdrop, {0, 0}, {960, 760});
  auto& panelImage = panel.AddComponent<UiImage>();
  panelImage.image = style_.panel;
  if (!style_.panel) panelImage.color = style_.panelColour;

  AddText(AddRect(world, "NamePromptTitle", panel, {0, 250}, {900, 110}), "Your name", 72,
          style_.title, true);
  AddText(AddRect(world, "NamePromptHint", panel, {0, 160}, {900, 60}),
          "shown on the world's leaderboard", 36, style_.date, false);

  GameObject& box = AddRect(world, "NamePromptBox", panel, {0, 40}, {820, 120});
  box.AddComponent<UiImage>().color = {255, 255, 255, 255};
  GameObject& field = AddRect(world, "NamePromptField", box, {0, 0}, {780, 110});
  AddText(field, "", 56, style_.row, false);
  // ShowText finds the label through field_, so the ref has to be set first.
  field_ = RefTo(field);
  ShowText();
  AddText(AddRect(world, "NamePromptRule", panel, {0, -70}, {900, 60}),
          "letters, digits, spaces, - and _", 32, style_.date, false);

  auto button = [&](std::string name, std::string label, float x, Color32 colour,
                    std::function<void()> click) {
    GameObject& object = AddRect(world, std::move(name), panel, {x, -230}, {380, 130});
    auto& image = object.AddComponent<UiImage>();
    image.image = style_.closeButton;
    if (!style_.closeButton) image.color = colour;
    object.AddComponent<UiButton>().onClick = std::move(click);
    // The name parameter has been moved from by now, so the child's name is built from the
    // object's own.
    GameObject& text = world.CreateObject(object.name() + "Text", &object);
    text.AddComponent<UiRect>().Fill();
    AddText(text, std::move(label), 56, style_.closeInk, true);
  };
  // OK first: the keys' focus starts on it, so Enter keeps the name whichever way it is read.
  button("ButtonNameOk", "OK", 210, style_.closeColour, [this] {
    // An unusable text makes the button do nothing, as with Enter.
    if (auto name = PlayerName(text_)) Close(std::move(name));
  });
  button("ButtonNameLater", "Later", -210, {120, 128, 160, 255}, [this] { Close(std::nullopt); });

  // Woken last, when the tree is complete and its images, texts and click handlers are set.
  world.AwakeTree(root);
}

}  // namespace nestfall
