#include <gtest/gtest.h>

#include "hud/HUD.h"
#include "hud/PadArt.h"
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

TEST(ScreensPicture, TitleAndPause) {
    HUD hud;
    hud.showTitle(true, VoiceStyle::ps);
    hud.scene->update(0.7);  // the prompt at its faintest
    picture(*hud.scene, "title-ps.png");
    hud.scene->update(0.7);
    const eng::Image title = picture(*hud.scene, "title-ps-bright.png");
    EXPECT_EQ(rgbAt(title, {640 - 24, 800 * 0.2 - 70}, 1, 800), 0x2B2F38u);  // the jump disc under the prompt

    hud.showTitle(false, VoiceStyle::ps);
    hud.setStats(12, "1/4", 3);
    hud.showPause(std::vector<std::string>{"Seguir jugando", "Control", "Volver a la isla"}, 1, "Elegí con ✕ · Volvé con OPTIONS");
    picture(*hud.scene, "pause.png");
}

TEST(ScreensPicture, ControllerScreens) {
    struct Shot {
        const char* name;
        std::optional<Pads::Info> info;
        bool bluetooth;
        std::vector<eng::PadButton> down;
        glm::vec2 left;
    } shots[] = {
        {"control-none.png", std::nullopt, false, {}, {}},
        {"control-ps.png", Pads::Info{"DualSense", Pads::Link::cable, 0.149f, true, VoiceStyle::ps}, false,
         {eng::PadButton::a, eng::PadButton::leftShoulder, eng::PadButton::dpadUp, eng::PadButton::touchpad}, {0.9f, 0.0f}},
        {"control-xbox.png", Pads::Info{"Xbox Wireless Controller", Pads::Link::bluetooth, 0.62f, false, VoiceStyle::xbox}, false,
         {eng::PadButton::y, eng::PadButton::rightTrigger, eng::PadButton::rightStick}, {0.0f, -0.6f}},
        {"control-pairing.png", Pads::Info{"DualSense", Pads::Link::bluetooth, std::nullopt, false, VoiceStyle::ps}, true, {}, {}},
    };
    for (const Shot& s : shots) {
        HUD hud;
        LivePad pad;
        pad.dualSense = s.info && s.info->style == VoiceStyle::ps;
        pad.state.present.fill(true);
        for (auto b : s.down) pad.state.down[static_cast<std::size_t>(b)] = true;
        pad.state.leftStick = s.left;
        hud.showControl(HUD::ControlScreen{s.info, {"Probar vibración", "Vibración: sí", "Luz del joystick: sí"}, 0, s.bluetooth}, pad);
        picture(*hud.scene, s.name);
    }
}

TEST(ScreensPicture, TheDualSensePicture) {
    PadArt::replacePicture(eng::SvgImage::load(std::string(DOVIDU_SOURCE_DIR) + "/resources/Imagenes/dualsense.svg"));
    ASSERT_TRUE(PadArt::svg());
    HUD hud;
    LivePad pad;
    pad.dualSense = true;
    pad.state.present.fill(true);
    for (auto b : {eng::PadButton::x, eng::PadButton::leftTrigger, eng::PadButton::rightShoulder, eng::PadButton::dpadLeft, eng::PadButton::touchpad, eng::PadButton::menu})
        pad.state.down[static_cast<std::size_t>(b)] = true;
    pad.state.rightStick = {0.0f, 0.8f};
    hud.showControl(HUD::ControlScreen{Pads::Info{"DualSense", Pads::Link::cable, 0.8f, false, VoiceStyle::ps}, {"Probar vibración", "Vibración: sí"}, 0, false}, pad);
    const eng::Image img = picture(*hud.scene, "control-dualsense.png");
    // The lit trigger stands out gold above the picture's top edge, beside its label.
    const double h = 500.0 * 1000 / 1400;
    EXPECT_EQ(rgbAt(img, hud.tester->position + glm::dvec2(500 * (250.0 / 1400 - 0.5) + 25, h * 0.51), 1, 800), 0xFFC12Eu);

    hud.showControl(std::nullopt, std::nullopt);
    hold(hud, [&] { hud.setCue(Cue{std::nullopt, Cue::Button::switchWeapon, false}, VoiceStyle::ps, frame); }, 20);
    picture(*hud.scene, "cue-dualsense.png");
    PadArt::replacePicture(nullptr);
}
