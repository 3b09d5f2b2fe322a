#pragma once

// Takes the screen's picture and opens its preview, from which the player shares it. The social
// posts implement it; the table's camera button finds it among the loaded objects by type.
class ScreenCapture {
  public:
    virtual void SetScreenshotTexture() = 0;

  protected:
    ~ScreenCapture() = default;
};
