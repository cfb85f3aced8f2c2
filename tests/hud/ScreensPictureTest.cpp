#include <gtest/gtest.h>

#include "hud/HUD.h"
#include "tests/hud/Pictures.h"

namespace {

constexpr float frame = 1.0f / 60.0f;

// Lets the pop-in and fades settle with the widget requested every frame.
template <typename Request>
void hold(HUD& hud, Request request, int frames = 40) {
    for (int i = 0; i < frames; ++i) {
        request();
        hud.scene->update(frame);
    }
}

}  // namespace

TEST(ScreensPicture, HintAndCueInEachFamily) {
    struct Shot {
        VoiceStyle style;
        Cue cue;
        const char* hint;
    } shots[] = {
        {VoiceStyle::ps, {std::string("🥞"), Cue::Button::jump, true}, "Mantené ✕ en el aire para planear"},
        {VoiceStyle::xbox, {std::nullopt, Cue::Button::switchWeapon, false}, "Cambiá de arma con LB o RB"},
        {VoiceStyle::teclado, {std::string("coin"), Cue::Button::jump, false}, "Saltá con ESPACIO para agarrar las monedas"},
        {VoiceStyle::ps, {std::string("👀"), Cue::Button::camera, false}, "Mové la cámara con el stick derecho"},
    };
    for (const Shot& s : shots) {
        HUD hud;
        hud.showPlay(true);
        hold(hud, [&] {
            hud.setHint(std::string(s.hint), frame);
            hud.setCue(s.cue, s.style, frame);
        });
        const std::string name = std::string("cue-") + std::string(rawValue(s.style)) + "-" + std::string(rawValue(*s.cue.button)) + ".png";
        const eng::Image img = picture(*hud.scene, name);
        // The hint panel's ink shows beside the text; the cue panel's above it.
        const eng::OverlayRect box = hud.hintBox->pathBounds();
        EXPECT_NE(rgbAt(img, {640 + box.minX() + 8, 86}, 1, 800), rgbAt(backdrop(1280, 800), {640 + box.minX() + 8, 86}, 1, 800)) << name;
    }
}
