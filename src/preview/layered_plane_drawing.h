// The preview's page for a conversion in pieces: lines translated in order
// draw straight on the screen's plane, as PlaneDrawing does; pieces
// translated side by side draw into layers of the plane's size, laid over
// it in file order, each followed by a display update.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/layered_drawing.h"
#include "platform/preview_screen.h"
#include "preview/plane_drawing.h"

namespace morva {

class LayeredPlaneDrawing final : public LayeredDrawing {
 public:
  explicit LayeredPlaneDrawing(PreviewScreen& screen) : screen_(screen), page_(screen) {}

  void SetDrawColor(int color) override { page_.SetDrawColor(color); }
  void DrawLine(float x1, float y1, float x2, float y2, uint16_t pattern) override {
    page_.DrawLine(x1, y1, x2, y2, pattern);
  }
  void DrawBox(float x1, float y1, float x2, float y2, uint16_t pattern) override {
    page_.DrawBox(x1, y1, x2, y2, pattern);
  }
  void DrawArc(float cx, float cy, float r) override { page_.DrawArc(cx, cy, r); }
  void DrawArc(float cx, float cy, float r, float start, float end) override {
    page_.DrawArc(cx, cy, r, start, end);
  }
  void DrawCrossedBox(float x1, float y1, float x2, float y2) override {
    page_.DrawCrossedBox(x1, y1, x2, y2);
  }

  int DrawColor() const override { return screen_.Plane().DrawColor(); }
  std::unique_ptr<DrawingLayer> NewLayer() override;
  void KeepLayer(std::unique_ptr<DrawingLayer> layer) override;
  void LayOver(const DrawingLayer& layer) override;

 private:
  PreviewScreen& screen_;
  PlaneDrawing page_;
  // Layers given back, so a margin re-run allocates none.
  std::vector<std::unique_ptr<DrawingLayer>> kept_;
};

}  // namespace morva
