// Layers as planes of their own whose dots start unset; the join lays the
// set dots over the screen's plane and takes over the last colour. A layer
// keeps the rows its figures may have reached, so a piece that draws
// little costs little to clear and to lay over.
#include "preview/layered_plane_drawing.h"

#include <algorithm>
#include <cmath>

#include "plane/plane_raster.h"
#include "platform/graphics_plane.h"

namespace morva {
namespace {

class PlaneLayer final : public DrawingLayer {
 public:
  PlaneLayer() { ClearLayer(plane_, kPreviewViewport, 0, GraphicsPlane::kHeight - 1); }

  void Clear() override {
    ClearLayer(plane_, kPreviewViewport, first_row_, last_row_);
    first_row_ = GraphicsPlane::kHeight;
    last_row_ = -1;
    ForgetColors();
  }
  void SetDrawColor(int color) override { NoteColor(color); }
  void DrawLine(float x1, float y1, float x2, float y2, uint16_t pattern) override {
    NoteFigure(y1, y2, 0);
    DrawPreviewLine(plane_, LastColor(), x1, y1, x2, y2, pattern);
  }
  void DrawBox(float x1, float y1, float x2, float y2, uint16_t pattern) override {
    NoteFigure(y1, y2, 0);
    DrawPreviewBox(plane_, LastColor(), x1, y1, x2, y2, pattern);
  }
  void DrawArc(float cx, float cy, float r) override {
    NoteFigure(cy, cy, r);
    DrawPreviewCircle(plane_, LastColor(), cx, cy, r);
  }
  void DrawArc(float cx, float cy, float r, float start, float end) override {
    NoteFigure(cy, cy, r);
    DrawPreviewArc(plane_, LastColor(), cx, cy, r, start, end);
  }
  void DrawCrossedBox(float x1, float y1, float x2, float y2) override {
    NoteFigure(y1, y2, 0);
    DrawPreviewCrossedBox(plane_, LastColor(), x1, y1, x2, y2);
  }

  const GraphicsPlane& Plane() const { return plane_; }
  int FirstRow() const { return first_row_; }
  int LastRow() const { return last_row_; }

 private:
  // A figure between world heights y1 and y2 that reaches `r` further up
  // and down: its dots lie in the rows between. The bound is scaled by a
  // multiplication, not mapped dot for dot as the figure is: the rows are
  // widened by more than the rounding of either, so they hold every dot the
  // figure sets. A height that is not a number may put dots anywhere.
  void NoteFigure(double y1, double y2, double r) {
    DrawingLayer::NoteFigure();
    const PlaneViewport& view = kPreviewViewport;
    constexpr double kDown = (kPreviewViewport.bottom - kPreviewViewport.top) /
                             (kPreviewViewport.world_bottom - kPreviewViewport.world_top);
    constexpr double kAcross = (kPreviewViewport.right - kPreviewViewport.left) /
                               (kPreviewViewport.world_right - kPreviewViewport.world_left);
    constexpr double kMargin = 2.0;  // the rounding to dots, half a dot each, and more
    static_assert(kDown > 0.0 && kAcross > 0.0);
    const double reach = std::fabs(r) * kAcross + kMargin;
    const double top = view.top + (std::fmin(y1, y2) - view.world_top) * kDown - reach;
    const double bottom = view.top + (std::fmax(y1, y2) - view.world_top) * kDown + reach;
    if (std::isnan(top) || std::isnan(bottom)) {
      first_row_ = 0;
      last_row_ = GraphicsPlane::kHeight - 1;
      return;
    }
    constexpr double kLastRow = GraphicsPlane::kHeight - 1;
    first_row_ = std::min(first_row_, static_cast<int>(std::clamp(top, 0.0, kLastRow)));
    last_row_ = std::max(last_row_, static_cast<int>(std::clamp(bottom, 0.0, kLastRow)));
  }

  GraphicsPlane plane_;
  int first_row_ = GraphicsPlane::kHeight;  // none yet
  int last_row_ = -1;
};

}  // namespace

std::unique_ptr<DrawingLayer> LayeredPlaneDrawing::NewLayer() {
  if (kept_.empty()) return std::make_unique<PlaneLayer>();
  std::unique_ptr<DrawingLayer> layer = std::move(kept_.back());
  kept_.pop_back();
  return layer;
}

void LayeredPlaneDrawing::KeepLayer(std::unique_ptr<DrawingLayer> layer) {
  kept_.push_back(std::move(layer));
}

void LayeredPlaneDrawing::LayOver(const DrawingLayer& layer) {
  GraphicsPlane& page = screen_.Plane();
  const PlaneLayer& drawn = static_cast<const PlaneLayer&>(layer);
  morva::LayOver(page, drawn.Plane(), kPreviewViewport, drawn.FirstRow(), drawn.LastRow());
  if (layer.LastColor() != DrawingLayer::kNoColor) page.SetDrawColor(layer.LastColor());
  screen_.Update(false);
}

}  // namespace morva
