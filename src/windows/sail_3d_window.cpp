// The 3D view: the mesh of the view code drawn with OpenGL through Qt.
#include "windows/sail_3d_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMatrix4x4>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QScreen>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "view/sail_mesh.h"

namespace korvane {

namespace {

// Draws a sail mesh through OpenGL and puts it in a window with a hint and two buttons. A new
// layout marks the window's mesh stale; Rebuild makes it again from the design and passes it to
// the view, which marks its own buffers stale until the next paint uploads them. Turning and
// zooming go through SetView, which bounds the orbit and asks for a repaint. The view exists only
// after the window's first showing, and only with OpenGL, so the window tests the pointer before
// using it.
constexpr float kFieldOfView = 30;                // degrees, up and down
constexpr double kStep = 1.25;                    // one wheel notch or key press
constexpr double kNearest = 1.2, kFarthest = 20;  // distances, in units of the sail's radius

// The two cloths, from the foot up, and the seams.
constexpr float kShades[2][3] = {{0.95f, 0.94f, 0.87f}, {0.66f, 0.78f, 0.92f}};
constexpr float kSeam[3] = {0.12f, 0.12f, 0.22f};

// The normal gets a fourth component of 0, so the matrix turns it without shifting it. The
// modelView matrix holds only turns and shifts, so it serves for normals as it is; a scaling
// uneven between the axes would need a separate normal matrix.
const char* const kVertexShader = R"(
attribute highp vec3 position;
attribute highp vec3 normal;
uniform highp mat4 projection;
uniform highp mat4 modelView;
varying highp vec3 eyeNormal;
void main() {
  eyeNormal = (modelView * vec4(normal, 0.0)).xyz;
  gl_Position = projection * modelView * vec4(position, 1.0);
}
)";

// Lit from above left of the viewer, on both faces of the cloth; the lines unlit.
const char* const kFragmentShader = R"(
varying highp vec3 eyeNormal;
uniform lowp vec3 colour;
uniform lowp float lit;
void main() {
  highp vec3 n = normalize(eyeNormal);
  if (!gl_FrontFacing) n = -n;
  highp float diffuse = max(dot(n, normalize(vec3(-0.65, 0.45, 0.6))), 0.0);
  highp float light = mix(1.0, 0.32 + 0.68 * diffuse, lit);
  gl_FragColor = vec4(colour * light, 1.0);
}
)";

}  // namespace

// ---- SailGlView ----

SailGlView::SailGlView(QWidget* parent) : QOpenGLWidget(parent) {
  setObjectName(QStringLiteral("Sail3DView"));
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 200);
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setDepthBufferSize(24);
  format.setSamples(4);
  // The format must be set before the widget is first shown, since the context is created with it.
  setFormat(format);
}

SailGlView::~SailGlView() {
  // The base class's destructor destroys the context: this part of the view is gone by then.
  if (context()) disconnect(context(), nullptr, this, nullptr);
  // Freed here while the buffers and program are still members and the context still lives.
  ReleaseGl();
}

// Runs from the destructor or when the context is about to go. Deleting buffers and shaders needs
// that context current, hence the makeCurrent and doneCurrent around it. A second call finds
// nothing left to free.
void SailGlView::ReleaseGl() {
  if (!context()) return;
  makeCurrent();
  triangles_.destroy();
  seams_.destroy();
  program_.reset();
  doneCurrent();
}

void SailGlView::SetMesh(view::SailMesh mesh) {
  mesh_ = std::move(mesh);
  // Only marked here, as no context need be current in this call; paintGL does the upload.
  stale_ = true;
  update();
}

void SailGlView::SetView(const Orbit& orbit) {
  orbit_ = orbit;
  // Stopping short of 90 degrees keeps the sail from tipping over the top and appearing upside
  // down.
  orbit_.pitch = std::clamp(orbit_.pitch, -89.0, 89.0);
  // Brings yaw into -180..180, so 190 becomes -170 and repeated turns do not pile up.
  orbit_.yaw = std::remainder(orbit_.yaw, 360.0);
  orbit_.distance = std::clamp(orbit_.distance, kNearest, kFarthest);
  update();
}

void SailGlView::Turn(double yaw, double pitch) {
  SetView({orbit_.yaw + yaw, orbit_.pitch + pitch, orbit_.distance});
}

void SailGlView::Zoom(double factor) {
  // Rejects zero, negatives, infinity and NaN before the division. A factor of 1.25 takes the
  // distance from 4.4 to 3.52, so a factor above 1 comes nearer.
  if (!(std::isfinite(factor) && factor > 0)) return;
  SetView({orbit_.yaw, orbit_.pitch, orbit_.distance / factor});
}

void SailGlView::initializeGL() {
  initializeOpenGLFunctions();
  program_ = std::make_unique<QOpenGLShaderProgram>();
  // The chain stops at the first step that fails; ready_ is then false and paintGL shows only the
  // background.
  ready_ = program_->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) &&
           program_->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader) && program_->link();
  triangles_.create();
  seams_.create();
  // New buffers are empty, so the mesh has to be uploaded again even if it has not changed.
  stale_ = true;
  // The context goes with the widget's window; what it held is given back first.
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &SailGlView::ReleaseGl);
}

// Needs the context current, as it is within paintGL. The buffer sizes are in bytes: whole
// vertices for the triangles, plain floats for the seams.
void SailGlView::Upload() {
  triangles_.bind();
  triangles_.allocate(mesh_.triangles.data(),
                      static_cast<int>(mesh_.triangles.size() * sizeof(view::MeshVertex)));
  triangles_.release();
  seams_.bind();
  seams_.allocate(mesh_.seams.data(), static_cast<int>(mesh_.seams.size() * sizeof(float)));
  seams_.release();
  stale_ = false;
}

void SailGlView::paintGL() {
  glClearColor(0.97f, 0.98f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A mesh with no radius has nothing to frame, since every distance below is a multiple of it.
  if (!ready_ || mesh_.radius <= 0) return;
  if (stale_) Upload();

  glEnable(GL_DEPTH_TEST);
  // The cloth is seen from both sides, so back faces are drawn too; the fragment shader flips
  // their normals.
  glDisable(GL_CULL_FACE);
  const float r = mesh_.radius;
  const float distance = static_cast<float>(orbit_.distance) * r;
  QMatrix4x4 projection;
  const float aspect = height() > 0 ? float(width()) / float(height()) : 1.0f;
  // The depth range is 1.5 radii either side of the centre: at distance 4.4 it runs from 2.9 to
  // 5.9 radii. At the nearest distance, 1.2, the near plane would fall at -0.3, so the floor of
  // 0.01 radius keeps it in front of the eye.
  projection.perspective(kFieldOfView, aspect, std::max(distance - 1.5f * r, 0.01f * r), distance + 1.5f * r);
  QMatrix4x4 modelView;
  // Each call multiplies on the right, so a vertex meets them in reverse: centred on the origin,
  // turned by yaw, tilted by pitch, then moved away. Yaw thus turns about the sail's own vertical,
  // and pitch about the screen's horizontal.
  modelView.translate(0, 0, -distance);
  modelView.rotate(static_cast<float>(orbit_.pitch), 1, 0, 0);
  modelView.rotate(static_cast<float>(orbit_.yaw), 0, 1, 0);
  modelView.translate(-mesh_.centre[0], -mesh_.centre[1], -mesh_.centre[2]);

  program_->bind();
  program_->setUniformValue("projection", projection);
  program_->setUniformValue("modelView", modelView);
  const int position = program_->attributeLocation("position");
  const int normal = program_->attributeLocation("normal");

  // The cloth pushed back a little, so the seams on it are not lost in it.
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The offset applies to filled triangles only; the seam lines keep their true depth and win the
  // depth test.
  glPolygonOffset(1, 1);
  triangles_.bind();
  program_->enableAttributeArray(position);
  program_->setAttributeBuffer(position, GL_FLOAT, 0, 3, sizeof(view::MeshVertex));
  // The location is -1 if the shader program has no active normal attribute.
  if (normal >= 0) {
    program_->enableAttributeArray(normal);
    // Position and normal are interleaved: the normal starts after the three position floats, and
    // the stride is a whole vertex.
    program_->setAttributeBuffer(normal, GL_FLOAT, 3 * sizeof(float), 3, sizeof(view::MeshVertex));
  }
  // At 1 the colour is scaled by the light, from 0.32 in shade to 1.0 facing it; at 0 it is used
  // as it stands.
  program_->setUniformValue("lit", 1.0f);
  for (const view::MeshPanel& p : mesh_.panels) {
    // The mask keeps the index at 0 or 1 whatever the shade number: 3 gives 1.
    const float* c = kShades[p.shade & 1];
    program_->setUniformValue("colour", c[0], c[1], c[2]);
    glDrawArrays(GL_TRIANGLES, p.firstVertex, p.vertexCount);
  }
  triangles_.release();
  glDisable(GL_POLYGON_OFFSET_FILL);

  if (!mesh_.seams.empty()) {
    seams_.bind();
    if (normal >= 0) {
      // The seam buffer holds positions only, so the normal array is switched off and one constant
      // normal stands in; left on, it would still read from the triangle buffer.
      program_->disableAttributeArray(normal);
      program_->setAttributeValue(normal, 0.0f, 0.0f, 1.0f);
    }
    // Reads from the buffer now bound, with the position array still enabled from the triangles.
    program_->setAttributeBuffer(position, GL_FLOAT, 0, 3, 3 * sizeof(float));
    program_->setUniformValue("lit", 0.0f);
    program_->setUniformValue("colour", kSeam[0], kSeam[1], kSeam[2]);
    // Three floats make a point and two points a line: 12 floats give 4 points, so 2 segments.
    glDrawArrays(GL_LINES, 0, static_cast<int>(mesh_.seams.size() / 3));
    seams_.release();
  }
  program_->disableAttributeArray(position);
  program_->release();
  drawn_ = true;
}

void SailGlView::mousePressEvent(QMouseEvent* e) {
  // Sets the start of the drag, so that the first move does not jump from an older position.
  lastMouse_ = e->position();
  setFocus(Qt::MouseFocusReason);
}

void SailGlView::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton)) return;
  const QPointF move = e->position() - lastMouse_;
  lastMouse_ = e->position();
  // Half a degree a pixel: across the view is about a half turn.
  Turn(move.x() * 0.5, move.y() * 0.5);
}

void SailGlView::wheelEvent(QWheelEvent* e) {
  const int eighths = e->angleDelta().y();
  // A purely sideways scroll is left for the parent widget.
  if (eighths == 0) return e->ignore();
  // A notch is 120 units, so 240 gives 1.5625 and -120 gives 0.8; finer devices get a fraction of
  // a step.
  Zoom(std::pow(kStep, eighths / 120.0));
  e->accept();
}

void SailGlView::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Left:
      return Turn(-5, 0);
    case Qt::Key_Right:
      return Turn(5, 0);
    case Qt::Key_Up:
      return Turn(0, -5);
    case Qt::Key_Down:
      return Turn(0, 5);
    case Qt::Key_Plus:
    // Lets the key zoom in without Shift on keyboards where plus and equals share it.
    case Qt::Key_Equal:
      return Zoom(kStep);
    case Qt::Key_Minus:
      return Zoom(1 / kStep);
    default:
      // Keys not used here, such as Escape, go on to the parent, which closes the window on it.
      QOpenGLWidget::keyPressEvent(e);
  }
}

// ---- Sail3DWindow ----

bool Sail3DWindow::OpenGlAvailable() {
  // The static is set by the first call and kept, so the trial context is made once at most.
  static const bool available = [] {
    QOpenGLContext context;
    if (!context.create()) return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    // A context can be created and still fail to become current, so both are tried.
    const bool current = surface.isValid() && context.makeCurrent(&surface);
    if (current) context.doneCurrent();
    return current;
  }();
  return available;
}

Sail3DWindow::Sail3DWindow(SailDesign& d, WindowActivation& activation, QWidget* parent)
    : QWidget(parent), d_(d), activation_(activation) {
  setObjectName(QStringLiteral("Sail3D"));
  setAttribute(Qt::WA_QuitOnClose, false);  // closing the window only hides it
  auto* column = column_ = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("Sail3DHint"));
  captions_.push_back({hint_,
                       "Drag to turn the sail (or the arrow keys); the wheel (or + and -) brings it nearer.",
                       "Faire glisser pour tourner la voile (ou les fl\xC3\xA8"
                       "ches) ; la molette (ou + et -) la rapproche."});
  column->addWidget(hint_);
  auto* row = new QHBoxLayout;
  auto button = [this, row](const char* name, const char* english, const char* french) {
    auto* b = new QPushButton(QString::fromUtf8(english), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    captions_.push_back({b, english, french});
    row->addWidget(b);
    return b;
  };
  front_ = button("Sail3DFront", "&Front view", "Vue de &face");
  row->addStretch(1);
  close_ = button("Sail3DClose", "&Close", "&Fermer");
  column->addLayout(row);
  connect(front_, &QPushButton::clicked, this, [this] {
    // Looks straight on, at the distance a new Orbit starts with.
    if (view_) view_->SetView({0, 0, Orbit{}.distance});
  });
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  activation_.Register(this, this);
}

void Sail3DWindow::BuildView() {
  // Asked for OpenGL only when first shown: a context costs time at the start of the program.
  if (OpenGlAvailable()) {
    view_ = new SailGlView(this);
    view_->SetMesh(mesh_);
    // Place 1 is between the hint and the button row; the stretch gives it the spare height.
    column_->insertWidget(1, view_, 1);
  } else {
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("Sail3DNotice"));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    notice_->setMinimumSize(300, 200);
    captions_.push_back({notice_, "This display offers no OpenGL: the 3D view cannot be drawn here.",
                         "Cet \xC3\xA9"
                         "cran n'offre pas OpenGL : la vue 3D ne peut pas \xC3\xAA"
                         "tre dessin\xC3\xA9"
                         "e ici."});
    column_->insertWidget(1, notice_, 1);
  }
}

void Sail3DWindow::ShowWindow() {
  // Size and place are set at the first showing only; later ones keep what the user chose.
  if (!placed_) {
    placed_ = true;
    BuildView();
    QSize size(760, 640);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect s = screen->availableGeometry();
      // On a screen with 1280 by 600 free, the limit is 1152 by 540 and the window becomes 760 by
      // 540.
      size = size.boundedTo(s.size() * 0.9);
      resize(size);
      move(s.left() + (s.width() - frameGeometry().width()) / 2,
           s.top() + (s.height() - frameGeometry().height()) / 2);
    } else {
      resize(size);
    }
  }
  if (stale_) Rebuild();
  // Has to follow BuildView, which may add the notice to the captions.
  ShowTexts();
  WindowActivation::ShowWindow(this);
  if (view_) view_->setFocus(Qt::OtherFocusReason);
}

void Sail3DWindow::LayoutChanged() {
  stale_ = true;
  // While hidden it is only marked, so several layouts in a row cost one rebuild at the next
  // showing.
  if (isVisible()) Rebuild();
}

void Sail3DWindow::OnActivate() {
  if (stale_) Rebuild();
  // The language may have changed while another window was in use.
  ShowTexts();
}

void Sail3DWindow::Rebuild() {
  mesh_ = view::BuildSailMesh(d_);
  if (view_) view_->SetMesh(mesh_);
  stale_ = false;
}

void Sail3DWindow::ShowTexts() {
  const int16 language = d_.Language;
  // With another language number the texts stay as they were.
  if (language != 0 && language != 1) return;
  const bool english = language == 1;
  ShowCaptions(captions_, english);
  setWindowTitle(
      QString::fromUtf8(kProgramTitle) +
      (english ? QStringLiteral(" - 3D view of the sail : ") : QStringLiteral(" - Vue 3D de la voile : ")) +
      QString::fromStdString(d_.SailName));
}

void Sail3DWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace korvane
