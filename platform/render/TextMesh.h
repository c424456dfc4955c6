#pragma once
// Text placed in the world (a score board, a label over a player). The 3D view
// draws it facing the screen at its object's position, `characterSize` world
// units tall (times the object's scale), over the scene of each camera that
// sees it. Drawn while enabled and active.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mvz {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
public:
    TextMesh() = default;
    ~TextMesh() override;
    TextMesh(const TextMesh& o)
        : Component(o), text_(o.text_), color_(o.color_), characterSize_(o.characterSize_),
          alignment_(o.alignment_) {}
    std::unique_ptr<Component> clone() const override { return std::make_unique<TextMesh>(*this); }

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float s) { characterSize_ = s > 0.0f ? s : characterSize_; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }

    static const std::vector<TextMesh*>& all();
    void Awake() override;
    void OnDestroy() override;

private:
    std::string text_;
    Color color_ = Color::white();
    float characterSize_ = 1.0f;
    TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace mvz
