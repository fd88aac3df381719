// The text field through the harness: a tap begins editing, typing and backspace report what
// changed, Enter submits, ending reports ended; placeholder, caret, filters and removal.
#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/widget/Widgets.h"

using namespace engine;

namespace {

// Drives text fields with simulated taps, typed text and key presses, then checks what they report
// and what they show. A field made by makeField() appends each of its events to the shared events
// list, and phases() reduces that list to the order of phases. A field takes typing only while it
// has the focus, so a test taps it first and then types. The list keeps growing until a test
// clears it, so indexes and sizes count from the start or from the last clear.
class TextFieldTest : public ::testing::Test {
protected:
    TextFieldPtr makeField(TextFieldOptions o = {}) {
        // Position, size and listener are overwritten whatever the caller passes. A test sets only
        // the other options, such as placeholder or inputType, and can still count on hitting the
        // field at (160, 200).
        o.x = 160;
        o.y = 200;
        o.width = 200;
        o.height = 40;
        o.listener = [this](const TextFieldEvent& e) { events.push_back(e); };
        return widgets.newTextField(o);
    }
    // Another field below the first, with no listener.
    TextFieldPtr makeSecondField() {
        // Lies 100 points below the first field and both are 40 high, so a tap at (160, 300)
        // cannot touch both. Without a listener it adds nothing to events, which therefore holds
        // the first field's story alone.
        TextFieldOptions o;
        o.x = 160;
        o.y = 300;
        o.width = 200;
        o.height = 40;
        return widgets.newTextField(o);
    }
    std::vector<TextFieldPhase> phases() const {
        std::vector<TextFieldPhase> p;
        for (const auto& e : events) p.push_back(e.phase);
        return p;
    }
    engine::testing::Harness h;
    Widgets widgets{Widgets::contextOf(h.app())};
    std::vector<TextFieldEvent> events;
};

}  // namespace

TEST_F(TextFieldTest, ReportsBeganEditingSubmittedAndEnded) {
    auto field = makeField();
    h.tap(160, 200);
    ASSERT_TRUE(field->hasKeyboardFocus());
    h.typeText("gì");
    h.pressKey("deleteBack");
    h.pressKey("enter");
    field->setKeyboardFocus(false);
    using P = TextFieldPhase;
    ASSERT_EQ(phases(), (std::vector<P>{P::Began, P::Editing, P::Editing, P::Editing, P::Submitted,
                                        P::Ended}));
    struct Edit {
        const char* text;
        int start, added, deleted;
        const char* typed;
    };
    // Positions and counts are in characters, not bytes: "ì" takes two bytes in UTF-8, yet it is
    // one added character at position 2. Backspace reports the 1-based position of the character
    // it removed, here 2, with nothing added and no new characters.
    const Edit expected[] = {{"g", 1, 1, 0, "g"}, {"gì", 2, 1, 0, "ì"}, {"g", 2, 0, 1, ""}};
    for (int i = 0; i < 3; ++i) {
        // events[0] is Began, so the three edits are at indexes 1 to 3, Submitted at 4 and Ended
        // at 5.
        const auto& e = events[i + 1];
        EXPECT_EQ(e.text, expected[i].text) << i;
        EXPECT_EQ(e.startPosition, expected[i].start) << i;
        EXPECT_EQ(e.numAdded, expected[i].added) << i;
        EXPECT_EQ(e.numDeleted, expected[i].deleted) << i;
        EXPECT_EQ(e.newCharacters, expected[i].typed) << i;
    }
    EXPECT_EQ(events[2].oldText, "g");
    EXPECT_EQ(events[4].text, "g") << "submitted carries the text";
    EXPECT_EQ(events[5].text, "g");
    EXPECT_EQ(field->text(), "g");

    h.typeText("x");  // not editing any more
    EXPECT_EQ(field->text(), "g");
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(TextFieldTest, ShowsThePlaceholderWhileEmptyAndACaretWhileEditing) {
    TextFieldOptions o;
    o.placeholder = "Il tuo nome";
    auto field = makeField(o);
    EXPECT_EQ(field->shownText().text(), "Il tuo nome");
    EXPECT_FALSE(field->isCaretShown());
    EXPECT_EQ(field->textContent(), "") << "the placeholder is not the field's text";
    h.tap(160, 200);
    h.frames(1);
    EXPECT_TRUE(field->isCaretShown());
    EXPECT_EQ(field->shownText().text(), "");
    // The extra 20 ms carry the check past the moment when the caret switches.
    h.advance(TextField::CARET_BLINK_MS + 20);
    EXPECT_FALSE(field->isCaretShown()) << "it blinks";
    h.typeText("Giulia");
    EXPECT_EQ(field->shownText().text(), "Giulia");
    field->setKeyboardFocus(false);
    // An empty field shows nothing while it is being edited, as checked above, so the focus has to
    // go before the placeholder can be expected back.
    field->setText("");
    EXPECT_EQ(field->shownText().text(), "Il tuo nome");
}

TEST_F(TextFieldTest, DefaultsFollowTheFieldSize) {
    TextFieldOptions o;
    auto field = widgets.newTextField(o);
    EXPECT_FLOAT_EQ(field->fieldWidth(), 240);
    EXPECT_FLOAT_EQ(field->fieldHeight(), 20);
    // 13.4 is 0.67 of the default height of 20.
    EXPECT_NEAR(field->fontSize(), 13.4f, 1e-4);
    EXPECT_EQ(field->text(), "");
}

TEST_F(TextFieldTest, ANumberFieldTakesDigitsOnly) {
    TextFieldOptions o;
    o.inputType = "number";
    auto field = makeField(o);
    h.tap(160, 200);
    // Refused and accepted characters alternate, which shows that each is judged by itself: "a"
    // and "b" are dropped without taking the digits after them along.
    h.typeText("a1b2");
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(phases().size(), 3u) << "began and two edits: refused keys report nothing";
}

TEST_F(TextFieldTest, EditingEndsWhenTheFieldLeavesOrAnotherBegins) {
    auto field = makeField();
    h.tap(160, 200);
    auto second = makeSecondField();
    h.tap(160, 300);
    EXPECT_TRUE(second->hasKeyboardFocus());
    EXPECT_FALSE(field->hasKeyboardFocus());
    EXPECT_EQ(phases().back(), TextFieldPhase::Ended);

    // Cleared so that the second round begins with its own Began. The tap also takes the focus
    // from the second field, whose end goes unrecorded.
    events.clear();
    h.tap(160, 200);
    field->removeSelf();
    // The checks wait one frame, so the end of editing need not be reported inside removeSelf()
    // itself.
    h.frames(1);
    EXPECT_FALSE(field->hasKeyboardFocus());
    EXPECT_EQ(phases(),
              (std::vector<TextFieldPhase>{TextFieldPhase::Began, TextFieldPhase::Ended}));
}

TEST_F(TextFieldTest, TextInputIsOnOnlyWhileAFieldHasTheFocus) {
    // SDL keeps this state for the whole process rather than per field, so the first check also
    // needs nothing earlier to have left it on.
    EXPECT_FALSE(SDL_IsTextInputActive()) << "at start";
    auto field = makeField();
    auto second = makeSecondField();
    EXPECT_FALSE(SDL_IsTextInputActive()) << "with fields on screen, none focused";
    h.tap(160, 200);
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the first field focused";
    h.tap(160, 300);
    EXPECT_TRUE(second->hasKeyboardFocus());
    // Guards the order of a handover: if the first field switched text input off after the second
    // had switched it on, this would be false.
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the focus moved to the second field";
    second->setKeyboardFocus(false);
    EXPECT_FALSE(SDL_IsTextInputActive()) << "the focus ended";
    h.tap(160, 200);
    field->removeSelf();
    h.frames(1);
    EXPECT_FALSE(SDL_IsTextInputActive()) << "the focused field removed";
}

TEST_F(TextFieldTest, TheFieldFollowsItsFrame) {
    auto frame = h.display().newGroup();
    TextFieldOptions o;
    o.width = 200;
    o.height = 40;
    auto field = widgets.newTextField(o, frame.get());
    // The frame moves after the field was made, so a touch area fixed at creation would miss the
    // tap.
    frame->x = 160;
    frame->y = 100;
    h.tap(160, 100);
    EXPECT_TRUE(field->hasKeyboardFocus()) << "touched where its frame moved it";
}
