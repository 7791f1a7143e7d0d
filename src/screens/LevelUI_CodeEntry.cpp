/*
 * Takes a level code from keyboard, clipboard or link and opens its level. All text enters through
 * Type, which filters it into _typed and has ShowField redraw the field and judge the code. Play
 * reads _typed afresh and hands the code to LevelMaker. The engine's text entry is switched on
 * when the panel opens and off when it closes or is destroyed while open.
 */
#include "screens/LevelUI_CodeEntry.h"

#include "generator/LevelCode.h"
#include "play/LevelMaker.h"

#include "engine/core/Display.h"
#include "engine/input/Input.h"

#include <cctype>

namespace {

constexpr const char* kAbout = "A friend's code, typed or pasted";

// The reading's fault as a sentence.
std::string Sentence(std::string text)
{
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + ".";
}

} // namespace

void LevelUI_CodeEntry::Start()
{
    if (openButton)
        openButton->SetNewListener(this, &LevelUI_CodeEntry::openButton_OnClick);
    if (closeButton)
        closeButton->SetNewListener(this, &LevelUI_CodeEntry::closeButton_OnClick);
    if (pasteButton)
        pasteButton->SetNewListener(this, &LevelUI_CodeEntry::pasteButton_OnClick);
    if (playButton)
        playButton->SetNewListener(this, &LevelUI_CodeEntry::playButton_OnClick);
    if (codeUI)
        codeUI->SetActive(false);
    if (offered) {
        // Opening clears the field and sets the usual line above it, so the offered code and its
        // own line must come after. Text entry is then switched on again, this time with the code
        // already in it.
        openButton_OnClick(nullptr);
        Type(*offered);
        engine::Application::SetTextEntry(true, _typed);
        // The offer is static and outlives this object; left set, it would open the panel again at
        // the next start of the map.
        offered.reset();
        if (aboutText)
            aboutText->set_text("The link's code opens no level");
    }
}

void LevelUI_CodeEntry::OnDestroy()
{
    if (codeUI && codeUI->activeSelf())
        engine::Application::SetTextEntry(false);
}

void LevelUI_CodeEntry::Type(const std::string& text)
{
    for (char c : text) {
        // The cast matters because isalnum is undefined for negative char values, which bytes of
        // non-ASCII text can be.
        const bool kept = std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-';
        if (kept && _typed.size() < kMostCharacters)
            _typed += c;
    }
    // Runs even when nothing was added, so Update refreshes field and verdict every frame the
    // panel is open.
    ShowField();
}

void LevelUI_CodeEntry::Update()
{
    using engine::Input;
    using engine::KeyCode;
    if (!codeUI || !codeUI->activeSelf())
        return;
    // The input is to replace the field's text, not extend it, so the old text goes before the new
    // is added.
    if (Input::inputReplaces())
        _typed.clear();
    if (Input::GetKeyDownWithControl(KeyCode::V))
        Type(engine::Application::ClipboardText());
    else
        Type(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace) && !_typed.empty()) {
        _typed.pop_back();
        ShowField();
    }
    // Checked last, so that characters arriving in the same frame are part of the code.
    if (Input::GetKeyDown(KeyCode::Return))
        playButton_OnClick(nullptr);
}

void LevelUI_CodeEntry::ShowField()
{
    // The field shows the end of a long code, where the typing is.
    constexpr std::size_t kShown = 28;
    // A code of 30 characters shows as "…", its last 28 and the "|" that stands for the cursor.
    if (fieldText)
        fieldText->set_text((_typed.size() > kShown ? "…" + _typed.substr(_typed.size() - kShown) : _typed) + "|");
    std::string error;
    const std::optional<LevelCode> code = LevelCode::Read(_typed, error);
    if (_typed.find_first_not_of(" -") == std::string::npos)
        ShowVerdict("Type or paste the code of a level");
    else if (!code)
        ShowVerdict(Sentence(error));
    else if (const std::shared_ptr<GameLevel> level = LevelMaker::CatalogueLevelOf(*code, error))
        ShowVerdict("Level " + std::to_string(level->levelID() + 1) + ": Enter or Play opens it");
    else if (!error.empty())
        ShowVerdict(Sentence(error));
    else
        ShowVerdict("A " + LevelMaker::KindText(*code) + " level: Enter or Play opens it");
}

void LevelUI_CodeEntry::ShowVerdict(const std::string& text)
{
    // The search may find a space at index 44 itself, since the 44 characters before it just fill
    // the line.
    std::size_t cut = text.size() <= kLineCharacters ? text.size() : text.rfind(' ', kLineCharacters);
    if (cut == std::string::npos)
        cut = kLineCharacters;
    if (verdictText)
        verdictText->set_text(text.substr(0, cut));
    if (verdictMore)
        verdictMore->set_text(cut < text.size() ? text.substr(cut + 1) : "");
}

void LevelUI_CodeEntry::openButton_OnClick(engine::GameObject*)
{
    if (!codeUI)
        return;
    codeUI->SetActive(true);
    if (aboutText)
        aboutText->set_text(kAbout);
    _typed.clear();
    ShowField();
    engine::Application::SetTextEntry(true);
}

void LevelUI_CodeEntry::closeButton_OnClick(engine::GameObject*)
{
    if (!codeUI)
        return;
    codeUI->SetActive(false);
    engine::Application::SetTextEntry(false);
}

void LevelUI_CodeEntry::pasteButton_OnClick(engine::GameObject*)
{
    // The clipboard is read here only when PasteIntoField returns false.
    if (!engine::Application::PasteIntoField())
        Type(engine::Application::ClipboardText());
}

void LevelUI_CodeEntry::playButton_OnClick(engine::GameObject*)
{
    std::string error;
    const std::optional<LevelCode> code = LevelCode::Read(_typed, error);
    // Open returns its fault as text and an empty text on success. A failed Read must likewise
    // leave a text in error, as an empty one closes the panel.
    if (code)
        error = LevelMaker::Open(*code);
    if (!error.empty()) {
        ShowVerdict(Sentence(error));
        return;
    }
    closeButton_OnClick(nullptr);
}
