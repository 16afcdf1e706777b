// A picture that a conversion in pieces draws side by side: each piece
// translated on its own draws into a layer whose dots start unset, and the
// layers are laid over the page in file order. A figure only ever sets
// dots, so the page ends dot for dot as if every figure had been drawn on
// it one after the other.
#pragma once

#include <memory>

#include "platform/drawing.h"

namespace morva {

// The figures of one piece, apart from the page. The colour carried in
// from before the piece is not known to it: the layer notes the colours
// the piece set and whether it drew before setting one.
class DrawingLayer : public Drawing {
 public:
  static constexpr int kNoColor = -1;

  // No dots and no colour, for the next piece.
  virtual void Clear() = 0;

  // The first and the last colour the piece set (0..7), kNoColor for none.
  int FirstColor() const { return first_color_; }
  int LastColor() const { return last_color_; }
  // True when a figure came before the first colour: it was drawn in a
  // colour the layer cannot know, so its dots are wrong.
  bool DrewWithoutColor() const { return drew_without_color_; }

 protected:
  void ForgetColors() {
    first_color_ = kNoColor;
    last_color_ = kNoColor;
    drew_without_color_ = false;
  }
  // Colours are kept as the plane keeps them, three bits.
  void NoteColor(int color) {
    last_color_ = color & 7;
    if (first_color_ == kNoColor) first_color_ = last_color_;
  }
  void NoteFigure() {
    if (last_color_ == kNoColor) drew_without_color_ = true;
  }

 private:
  int first_color_ = kNoColor;
  int last_color_ = kNoColor;
  bool drew_without_color_ = false;
};

// The page: drawn on straight by lines translated in order, and the place
// the layers are laid over.
class LayeredDrawing : public Drawing {
 public:
  // The current drawing colour of the page (0..7).
  virtual int DrawColor() const = 0;
  // A layer of the page's size, new or one kept, with its dots to clear.
  virtual std::unique_ptr<DrawingLayer> NewLayer() = 0;
  // Takes back a layer (one this drawing made) once its pieces are done,
  // for the next run's NewLayer.
  virtual void KeepLayer(std::unique_ptr<DrawingLayer> layer) = 0;
  // Sets the page's dots that `layer` (one this drawing made) set, and
  // takes over the last colour it set, if any.
  virtual void LayOver(const DrawingLayer& layer) = 0;
};

}  // namespace morva
