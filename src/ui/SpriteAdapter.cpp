/*
 * Picks one picture component at construction and routes later reads and writes to it. The choice
 * is not repeated, so a component added to the object afterwards is not noticed.
 */
#include "ui/SpriteAdapter.h"

#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"

SpriteAdapter::SpriteAdapter(engine::GameObject& object) : gameObject_(&object) {
    if (auto* image = object.GetComponent<engine::ui::Image>()) {
        _image = image;
    } else if (auto* renderer = object.GetComponent<engine::ui::SpriteRenderer>()) {
        _renderer = renderer;
    } else {
        engine::Log::Error("Adapter error!!!");
    }
}

engine::ui::SpritePtr SpriteAdapter::sprite() const {
    if (_image) return _image->sprite;
    if (_renderer) return _renderer->sprite;
    return nullptr;
}

void SpriteAdapter::SetSprite(engine::ui::SpritePtr sprite) {
    if (_image) {
        _image->sprite = std::move(sprite);
    } else if (_renderer) {
        _renderer->sprite = std::move(sprite);
    }
}

int SpriteAdapter::layer() const {
    if (_image) {
        // The order is taken from the canvas at each call, not stored. Without a canvas the answer
        // is 0, the same as for an object with no picture.
        const engine::ui::Canvas* canvas = engine::ui::NearestCanvas(_image->gameObject());
        return canvas ? canvas->sortingOrder : 0;
    }
    if (_renderer) return _renderer->sortingOrder;
    return 0;
}
