// The shaded 3D view of the sail: the panels in two alternate colours, lit, with the seams drawn,
// turned by dragging (or the arrow keys) and brought nearer with the wheel (or + and -). It shows
// the current layout and follows it. Where the display offers no OpenGL the window says so
// instead of drawing.
#pragma once

#include <QLabel>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <vector>

#include "model/sail_design.h"
#include "view/sail_mesh.h"
#include "windows/window_activation.h"
#include "windows/window_support.h"

namespace korvane {

// Where the 3D view looks from: turns in degrees about the vertical (yaw) and across (pitch), and
// the distance from the sail's centre in units of its radius.
struct Orbit {
  double yaw = -35, pitch = 12, distance = 4.4;
};

class SailGlView final : public QOpenGLWidget, protected QOpenGLFunctions {
  Q_OBJECT
 public:
  explicit SailGlView(QWidget* parent = nullptr);
  ~SailGlView() override;

  void SetMesh(view::SailMesh mesh);
  const view::SailMesh& Mesh() const { return mesh_; }
  const Orbit& View() const { return orbit_; }
  void SetView(const Orbit& orbit);
  // Turns by the given degrees, and zooms by factor (above 1 nearer).
  void Turn(double yaw, double pitch);
  void Zoom(double factor);
  // Whether a frame has been drawn with a working OpenGL context.
  bool Drawn() const { return drawn_; }

 protected:
  void initializeGL() override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Upload();
  void ReleaseGl();

  view::SailMesh mesh_;
  Orbit orbit_;
  QPointF lastMouse_;
  std::unique_ptr<QOpenGLShaderProgram> program_;
  QOpenGLBuffer triangles_{QOpenGLBuffer::VertexBuffer};
  QOpenGLBuffer seams_{QOpenGLBuffer::VertexBuffer};
  bool ready_ = false;  // the shaders built
  bool stale_ = true;   // the mesh changed since it was uploaded
  bool drawn_ = false;
};

class Sail3DWindow final : public QWidget, public WindowEvents {
  Q_OBJECT
 public:
  Sail3DWindow(SailDesign& d, WindowActivation& activation, QWidget* parent = nullptr);

  // The drawing window's 3D view item: the current layout, the window at the front.
  void ShowWindow();
  // The sail has been laid out again: shown at once while the window is up, else when shown next.
  void LayoutChanged();

  // Whether this display gives OpenGL contexts (asked once); without, View() is none. The view
  // (or the notice saying there is none) is made when the window is first shown.
  static bool OpenGlAvailable();
  SailGlView* View() const { return view_; }
  QLabel* Notice() const { return notice_; }
  const view::SailMesh& Mesh() const { return mesh_; }
  QPushButton* FrontButton() const { return front_; }
  QPushButton* CloseButton() const { return close_; }

  void OnActivate() override;
  void OnDeactivate() override {}

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void BuildView();
  void Rebuild();
  void ShowTexts();

  SailDesign& d_;
  WindowActivation& activation_;
  view::SailMesh mesh_;
  bool stale_ = true;
  bool placed_ = false;
  QVBoxLayout* column_ = nullptr;
  SailGlView* view_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* notice_ = nullptr;
  QPushButton* front_ = nullptr;
  QPushButton* close_ = nullptr;
  std::vector<Caption> captions_;
};

}  // namespace korvane
