#pragma once
// A line of text on the screen that takes no part in the GUI pass: drawn by
// the 3D view over every camera's picture, before the GUI. Its position is
// normalised to the screen (x from the left, y up from the bottom, 0..1) and
// the anchor point of the text sits there.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/TextMesh.h"

namespace mvz {

class ScreenText : public Component {
public:
    ScreenText() = default;
    ~ScreenText() override;
    ScreenText(const ScreenText& o)
        : Component(o), text_(o.text_), color_(o.color_), position_(o.position_),
          pixelSize_(o.pixelSize_), alignment_(o.alignment_) {}
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<ScreenText>(*this);
    }

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    int pixelSize() const { return pixelSize_; }
    void setPixelSize(int px) { pixelSize_ = px > 0 ? px : pixelSize_; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }

    static const std::vector<ScreenText*>& all();
    void Awake() override;
    void OnDestroy() override;

private:
    std::string text_;
    Color color_ = Color::white();
    Vec2 position_{0.5f, 0.5f};
    int pixelSize_ = 24;
    TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace mvz
