/*
 * Builds the Try SDL window: a variable pane of paired sliders and number boxes, a drawn/hidden
 * label, trace and matrix text, three views of the part, and a strip of recent ticks. Code arrives
 * through Try (from a file or a build list) or FollowBuildList, which rebuild the rows and call
 * Run. Each value change reruns the code with the shared values_ and hands the SdlRun to Show.
 * Show passes it to the label, trace, matrix and ViewsPicture. Only Tick grows ticks_, keeping the
 * last kStripTicks for TickStrip and the blink line.
 */
#include "sdl/build/try_sdl_window.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/text_file.h"
#include "widgets/activation.h"
#include "widgets/program_window.h"

namespace quorvel {
namespace {

// The number of ticks the strip keeps and draws, and how far "Run 100 ticks" advances.
constexpr std::size_t kStripTicks = 100;
// Sliders and boxes span a signed 16-bit word, so the int16 cast in ValueChanged never changes a
// value.
constexpr int kWordMin = -32768;
constexpr int kWordMax = 32767;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A view of the model: which FSDS axes run right and up on the screen.
struct View {
    const char* title;
    std::size_t right;
    std::size_t up;
};
// Each axis index is an index into Vector3 (0 is X, 1 Y, 2 Z): Top puts X to the right and Z up.
constexpr std::array<View, 3> kViews = {{{"Top (X, Z)", 0, 2}, {"Front (X, Y)", 0, 1}, {"Side (Z, Y)", 2, 1}}};

// A small cube and its three axis lines, already moved by a placement, in model coordinates.
struct Figure {
    Vector3 origin;
    std::array<Vector3, 3> axisEnds;
    std::array<Vector3, 8> corners;
};

// The bits of c pick each corner's signs: bit 1 for X, bit 2 for Y and bit 4 for Z, so c = 5 is
// (+half, -half, +half). paintEvent draws an edge between corners that differ in exactly one bit.
Figure PlaceFigure(const Placement& placement, double axis, double half) {
    Figure figure;
    figure.origin = placement.Apply({0, 0, 0});
    for (std::size_t i = 0; i < 3; ++i) {
        Vector3 end{0, 0, 0};
        end[i] = axis;
        figure.axisEnds[i] = placement.Apply(end);
    }
    for (std::size_t c = 0; c < 8; ++c) {
        figure.corners[c] = placement.Apply({c & 1 ? half : -half, c & 2 ? half : -half, c & 4 ? half : -half});
    }
    return figure;
}

double Length(const Vector3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// A variable's caption: one line, cut short with "…" where the pane is too
// narrow, so it never pushes its number box out of sight; the tooltip holds it whole.
class ElidedCaption : public QLabel {
public:
    ElidedCaption(const QString& text, QWidget* parent) : QLabel(text, parent) {
        setToolTip(text);
        // The Ignored horizontal policy lets the layout give the label less than its text width,
        // so the number box beside it stays visible.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    // Paints the elided text itself, so the cut follows the label's current width instead of
    // QLabel's whole text.
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        const QRect room = contentsRect();
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
    }
};

}  // namespace

ViewsPicture::ViewsPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("views");
    setMinimumSize(540, 300);
}

void ViewsPicture::Show(const SdlRun* run) {
    // A missing or failed run shows the part as not drawn, with no dots and no skipped steps.
    // Placement and hinge still come from a failed run.
    drawn_ = run && run->ok() && run->drawn;
    placement_ = run ? run->placement : Placement{};
    hinge_ = run ? run->hinge : std::nullopt;
    points_ = run && run->ok() ? run->points : std::vector<Vector3>{};
    steppedOver_ = run && run->ok() ? run->drawingSteppedOver : 0;
    update();
}

void ViewsPicture::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor("#f7f9fc"));
    // The figure's size follows the distances the code moves it, so a part
    // far from its hinge and one beside it both show.
    const Vector3 moved = placement_.Apply({0, 0, 0});
    // Example: a hinge 10 from the origin and a drawn part moved 4 give reach 10, axis lines of 3
    // and a cube half-width of 0.75. The floor of 1 keeps the figure visible when both distances
    // are near zero.
    const double reach = std::max({1.0, hinge_ ? Length(*hinge_) : 0.0, drawn_ ? Length(moved) : 0.0});
    const double axis = 0.3 * reach;
    const Figure rest = PlaceFigure(Placement{}, axis, axis / 4);
    const Figure now = PlaceFigure(placement_, axis, axis / 4);
    // Every view is fitted to these points: the rest figure always, the moved figure only when
    // drawn, then the hinge and the drawn dots.
    std::vector<Vector3> points(rest.corners.begin(), rest.corners.end());
    points.insert(points.end(), rest.axisEnds.begin(), rest.axisEnds.end());
    if (drawn_) {
        points.insert(points.end(), now.corners.begin(), now.corners.end());
        points.insert(points.end(), now.axisEnds.begin(), now.axisEnds.end());
    }
    if (hinge_) points.push_back(*hinge_);
    points.insert(points.end(), points_.begin(), points_.end());

    const int panelWidth = width() / 3;
    const int titleHeight = fontMetrics().height() + 4;
    // What the code drew beyond the part's placement: its points, and the drawing steps not shown.
    QString drawingNote;
    if (!points_.empty()) drawingNote = QString("dots: %1 points drawn").arg(points_.size());
    if (steppedOver_ > 0) {
        if (!drawingNote.isEmpty()) drawingNote += "   ";
        drawingNote += QString("%1 drawing steps not shown (colours, polygons, lines)").arg(steppedOver_);
    }
    const int legendLines = drawingNote.isEmpty() ? 1 : 2;
    // The drawing area below the title leaves room for one or two legend lines and 6 pixels of
    // margin.
    const int panelHeight = height() - titleHeight - legendLines * fontMetrics().height() - 6;
    // One scale serves all three views: the smallest that fits each view into 85% of its panel, so
    // lengths compare across views. The 1e-6 floor keeps a flat extent from dividing by zero.
    double scale = 1e9;
    std::array<std::pair<double, double>, 3> centres{};
    for (std::size_t v = 0; v < kViews.size(); ++v) {
        double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
        for (const Vector3& p : points) {
            left = std::min(left, p[kViews[v].right]);
            right = std::max(right, p[kViews[v].right]);
            bottom = std::min(bottom, p[kViews[v].up]);
            top = std::max(top, p[kViews[v].up]);
        }
        centres[v] = {(left + right) / 2, (bottom + top) / 2};
        scale = std::min({scale, 0.85 * panelWidth / std::max(right - left, 1e-6),
                          0.85 * panelHeight / std::max(top - bottom, 1e-6)});
    }
    const std::array<QColor, 3> axisColours = {QColor("#c0392b"), QColor("#1e8449"), QColor("#2466b5")};
    for (std::size_t v = 0; v < kViews.size(); ++v) {
        const View& view = kViews[v];
        const QRect panel(static_cast<int>(v) * panelWidth, 0, panelWidth, height());
        painter.setPen(QColor("#c8d0da"));
        painter.drawRect(panel.adjusted(2, 2, -3, -3));
        painter.setPen(Qt::black);
        painter.drawText(panel.adjusted(6, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, view.title);
        // Screen y grows downward, so the helper below subtracts the up axis to draw model up as
        // screen up.
        const QPointF centre(panel.center().x(), titleHeight + panelHeight / 2.0);
        auto at = [&](const Vector3& p) {
            return QPointF(centre.x() + (p[view.right] - centres[v].first) * scale,
                           centre.y() - (p[view.up] - centres[v].second) * scale);
        };
        auto drawFigure = [&](const Figure& figure, bool coloured) {
            painter.setPen(QPen(coloured ? QColor("#e0893a") : QColor("#a0a7b0"), coloured ? 2 : 1.5));
            for (std::size_t a = 0; a < 8; ++a) {
                // Each of the 12 cube edges is drawn once, starting from the corner whose bit is
                // clear.
                for (std::size_t bit : {1u, 2u, 4u}) {
                    if ((a & bit) == 0) painter.drawLine(at(figure.corners[a]), at(figure.corners[a | bit]));
                }
            }
            for (std::size_t i = 0; i < 3; ++i) {
                // The moved figure's axes are drawn solid in X/Y/Z colours, the rest figure's
                // dashed in grey.
                painter.setPen(QPen(coloured ? axisColours[i] : QColor("#a0a7b0"), coloured ? 2.5 : 1.5,
                                    coloured ? Qt::SolidLine : Qt::DashLine));
                painter.drawLine(at(figure.origin), at(figure.axisEnds[i]));
            }
        };
        drawFigure(rest, false);
        if (drawn_) drawFigure(now, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor("#8e44ad"));
        for (const Vector3& point : points_) painter.drawEllipse(at(point), 3.5, 3.5);
        // The hinge is marked with a circle and a crosshair, drawn over the figures and dots.
        if (hinge_) {
            const QPointF h = at(*hinge_);
            painter.setPen(QPen(Qt::black, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(h, 5, 5);
            painter.drawLine(h - QPointF(8, 0), h + QPointF(8, 0));
            painter.drawLine(h - QPointF(0, 8), h + QPointF(0, 8));
        }
    }
    painter.setPen(QColor("#4a5560"));
    // The legend sits on the bottom line. The drawing note, when there is one, sits one font line
    // above it.
    painter.drawText(rect().adjusted(6, 0, -6, -3), Qt::AlignBottom | Qt::AlignLeft,
                     drawn_ ? "grey: at rest   coloured: moved (X red, Y green, Z blue)   circle: hinge"
                            : "grey: at rest   the part is not drawn   circle: hinge");
    if (!drawingNote.isEmpty()) {
        painter.drawText(rect().adjusted(6, 0, -6, -3 - fontMetrics().height()), Qt::AlignBottom | Qt::AlignLeft,
                         drawingNote);
    }
}

TickStrip::TickStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("tick_strip");
    setMinimumSize(400, 22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TickStrip::Show(const std::vector<bool>& ticks) {
    ticks_ = ticks;
    update();
}

void TickStrip::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor("#f7f9fc"));
    // Cells are sized for kStripTicks whatever the strip's length, so a shorter strip fills only
    // its left part. Each box is at least 1 pixel wide.
    const double cell = static_cast<double>(width()) / kStripTicks;
    for (std::size_t i = 0; i < ticks_.size(); ++i) {
        const QRectF box(i * cell + 0.5, 2, std::max(cell - 1, 1.0), height() - 4);
        if (ticks_[i]) {
            painter.fillRect(box, QColor("#1e8449"));
        } else {
            painter.setPen(QColor("#b8c0c8"));
            painter.drawRect(box);
        }
    }
}

TrySdlWindow::TrySdlWindow(AppState& state, SdlKind windowKind, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), windowKind_(windowKind), kind_(windowKind) {
    setObjectName("TrySDL");
    ActivationTracker::MarkAsCompanion(*this);
    CreateControls();
    resize(1100, 780);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    AddHelpShortcut(*this, state_);
    AddProgramExitShortcut(*this);
}

void TrySdlWindow::CreateControls() {
    auto* top = new QHBoxLayout;
    source_ = new QLabel(this);
    source_->setObjectName("source");
    auto* open = new QPushButton(QString::fromUtf8("&Open SDL File\u2026"), this);
    open->setObjectName("open_sdl_file");
    connect(open, &QPushButton::clicked, this, [this] { OpenFile(); });
    source_->setWordWrap(true);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("close_try_sdl");
    close->setToolTip("Close Try SDL (Escape)");
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    top->addWidget(source_, 1);
    top->addWidget(open);
    top->addWidget(close);

    auto* variables = new QGroupBox("Variables", this);
    auto* scroll = new QScrollArea(variables);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // rows_ holds the variable rows. FillRows empties and refills it for each new code.
    rows_ = new QWidget(scroll);
    rowsLayout_ = new QVBoxLayout(rows_);
    scroll->setWidget(rows_);
    (new QVBoxLayout(variables))->addWidget(scroll);

    shown_ = new QLabel(this);
    shown_->setObjectName("drawn_state");
    shown_->setAlignment(Qt::AlignCenter);
    QFont big = shown_->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    shown_->setFont(big);

    trace_ = new QPlainTextEdit(this);
    trace_->setObjectName("trace");
    trace_->setReadOnly(true);
    trace_->setLineWrapMode(QPlainTextEdit::NoWrap);
    trace_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    matrix_ = new QLabel(this);
    matrix_->setObjectName("matrix");
    matrix_->setWordWrap(true);
    matrix_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    views_ = new ViewsPicture(this);

    auto* tick = new QPushButton("&Tick", this);
    tick->setObjectName("tick");
    connect(tick, &QPushButton::clicked, this, [this] { Tick(1); });
    auto* hundred = new QPushButton("&Run 100 ticks", this);
    hundred->setObjectName("run_ticks");
    connect(hundred, &QPushButton::clicked, this, [this] { Tick(static_cast<int>(kStripTicks)); });
    strip_ = new TickStrip(this);
    blink_ = new QLabel(this);
    blink_->setObjectName("blink");

    auto* left = new QVBoxLayout;
    left->addWidget(variables, 1);
    left->addWidget(shown_);
    auto* right = new QVBoxLayout;
    right->addWidget(trace_, 1);
    right->addWidget(matrix_);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addLayout(right, 2);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(tick);
    ticks->addWidget(hundred);
    ticks->addWidget(strip_, 1);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addLayout(middle, 1);
    box->addWidget(views_, 1);
    box->addLayout(ticks);
    box->addWidget(blink_);
}

// Resets everything tied to the old code: following stops (TryBuildList turns it back on), values
// return to their defaults and the strip empties. The rows are rebuilt before Run, and their
// widgets show values_ as it is now.
void TrySdlWindow::Try(std::string code, SdlKind kind, const QString& source) {
    followsBuildList_ = false;
    code_ = std::move(code);
    kind_ = kind;
    values_ = {};
    ticks_.clear();
    setWindowTitle("Try SDL - " + source);
    source_->setText(source + (kind == SdlKind::Scenery ? " (scenery code)" : " (aircraft code)"));
    FillRows();
    strip_->Show(ticks_);
    blink_->setText("Tick or Run 100 ticks to advance the tick counter global 05FC, 20 ticks a second.");
    Run();
}

void TrySdlWindow::TryBuildList(const CodeOrFailure& code, SdlKind kind, const QString& source) {
    // A build failure runs as empty code, which shows "No code", while the source line gives the
    // reason.
    const auto* bytes = std::get_if<std::string>(&code);
    Try(bytes ? *bytes : std::string(), kind, source);
    followsBuildList_ = true;
    // sourceText_ is taken after Try has set the kind-labelled text, so ShowBuildListCode always
    // adds its suffix to that text, never to an earlier suffix.
    sourceText_ = source_->text();
    ShowBuildListCode(code);
}

void TrySdlWindow::FollowBuildList(const CodeOrFailure& code) {
    // Only a window last filled by TryBuildList follows. Once a file is opened, this does nothing.
    if (!followsBuildList_) return;
    const auto* bytes = std::get_if<std::string>(&code);
    const std::string next = bytes ? *bytes : std::string();
    // Unchanged code keeps the rows, the strip and the user's values. Changed code keeps values_,
    // but rebuilds the rows from it and clears the strip.
    if (next != code_) {
        code_ = next;
        ticks_.clear();
        strip_->Show(ticks_);
        FillRows();
        Run();
    }
    ShowBuildListCode(code);
}

// The window says it follows the list, and why it runs nothing when the list cannot be built.
void TrySdlWindow::ShowBuildListCode(const CodeOrFailure& code) {
    const auto* failure = std::get_if<BuildFailure>(&code);
    source_->setText(sourceText_ + (failure ? " cannot be run now: " + Text(failure->message.text)
                                            : QString(", followed as it changes")));
}

void TrySdlWindow::FillRows() {
    // Removes the old rows, the "reads no variable" label and the trailing stretch. Deleting a
    // widget also drops its connections. For the stretch, widget() is null, and deleting null does
    // nothing.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The pairs pointed to the widgets just deleted, so they must go before new rows are added.
    controls_.clear();
    for (const VariableRow& row : VariableRows(code_, kind_, state_.library)) {
        auto* line = new QWidget(rows_);
        auto* grid = new QGridLayout(line);
        grid->setContentsMargins(0, 0, 0, 0);
        auto* caption = new ElidedCaption(Text(row.caption), line);
        auto* slider = new QSlider(Qt::Horizontal, line);
        slider->setObjectName(Text(row.objectName));
        slider->setRange(kWordMin, kWordMax);
        slider->setSingleStep(256);
        slider->setPageStep(4096);
        auto* number = new QSpinBox(line);
        number->setObjectName(Text(row.objectName + "_box"));
        number->setRange(kWordMin, kWordMax);
        // Sized for the text "-327680", one digit wider than any value, plus 24 pixels.
        number->setMinimumWidth(number->fontMetrics().horizontalAdvance("-327680") + 24);
        const int value = values_.Get(row.variable);
        slider->setValue(value);
        number->setValue(value);
        grid->addWidget(caption, 0, 0, 1, 2);
        grid->addWidget(slider, 1, 0);
        grid->addWidget(number, 1, 1);
        // Copied so each lambda keeps its own row's variable after the loop moves on.
        const VariableName variable = row.variable;
        connect(slider, &QSlider::valueChanged, this, [this, variable](int value) { ValueChanged(variable, value); });
        connect(number, &QSpinBox::valueChanged, this, [this, variable](int value) { ValueChanged(variable, value); });
        rowsLayout_->addWidget(line);
        controls_.push_back({variable, {slider, number}});
    }
    if (controls_.empty()) rowsLayout_->addWidget(new QLabel("The code reads no variable.", rows_));
    rowsLayout_->addStretch(1);
}

void TrySdlWindow::ValueChanged(VariableName variable, int value) {
    values_.Set(variable, static_cast<std::int16_t>(value));
    // Each pair showing this variable is set with its signals blocked. Otherwise setting the
    // slider would fire valueChanged back into this method and rerun the code again.
    for (auto& [name, pair] : controls_) {
        if (name != variable) continue;
        const QSignalBlocker sliderQuiet(pair.first);
        const QSignalBlocker numberQuiet(pair.second);
        pair.first->setValue(value);
        pair.second->setValue(value);
    }
    Run();
}

void TrySdlWindow::Run() {
    // With empty code nothing runs, and the views are cleared by passing no run.
    if (code_.empty()) {
        shown_->setText("No code");
        shown_->setStyleSheet("color: #4a5560;");
        trace_->setPlainText("No code to run: add items to the build list, or open an SDL file.");
        matrix_->clear();
        views_->Show(nullptr);
        return;
    }
    Show(RunSdl(code_, kind_, values_));
}

void TrySdlWindow::Show(const SdlRun& run) {
    // A failed run shows "Error" and an empty matrix, but its trace is still written out.
    if (!run.ok()) {
        shown_->setText("Error");
        shown_->setStyleSheet("color: #c0392b;");
    } else {
        shown_->setText(run.drawn ? "Drawn" : "Hidden");
        shown_->setStyleSheet(run.drawn ? "color: #1e8449;" : "color: #7f8c8d;");
    }
    trace_->setPlainText(Text(FormatTrace(run)));
    matrix_->setText(run.ok() ? Text(FormatMatrix(run.placement)) : QString());
    views_->Show(&run);
}

void TrySdlWindow::Tick(int count) {
    if (code_.empty()) return;
    for (int i = 0; i < count; ++i) {
        // Each tick is recorded as drawn only if the run succeeded and drew. Only the last run of
        // the batch reaches Show.
        const SdlRun run = RunTick(code_, kind_, values_);
        ticks_.push_back(run.ok() && run.drawn);
        if (i + 1 == count) Show(run);
    }
    // Keeps the newest kStripTicks: 95 held plus 10 new makes 105, so the oldest 5 are dropped.
    if (ticks_.size() > kStripTicks) ticks_.erase(ticks_.begin(), ticks_.end() - kStripTicks);
    // The tick counter is read back from values_ after the batch. Its rows are set with signals
    // blocked, so showing it does not call ValueChanged and run the code again.
    const int counter = values_.Get(kTickCounter);
    for (auto& [name, pair] : controls_) {
        if (name != kTickCounter) continue;
        const QSignalBlocker sliderQuiet(pair.first);
        const QSignalBlocker numberQuiet(pair.second);
        pair.first->setValue(counter);
        pair.second->setValue(counter);
    }
    strip_->Show(ticks_);
    blink_->setText(Text("Tick counter " + std::to_string(counter) + ": " + DescribeTicks(ticks_)));
}

void TrySdlWindow::OpenFile() {
    // Starts in the folder of the last file chosen, otherwise in the program folder.
    auto* dialog = new QFileDialog(this, "Open SDL File", Text(sdlFolder_.value_or(state_.programFolder).string()),
                                   "SDL files (*.sdl *.SDL);;All files (*)");
    dialog->setObjectName("trySdlFileDialog");
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // The dialog deletes itself when closed. open() returns at once, and the chosen path arrives
    // through fileSelected.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) { OpenFileNamed(path); });
    dialog->open();
}

void TrySdlWindow::OpenFileNamed(const QString& path) {
    const std::filesystem::path file = path.toStdString();
    // The folder is remembered even when the file then cannot be read.
    sdlFolder_ = file.parent_path();
    const auto bytes = ReadWholeFile(file);
    if (!bytes) {
        // A read failure changes only the source line. The previous code, rows, values and
        // following state stay as they were.
        source_->setText("Cannot read " + path);
        return;
    }
    // The kind comes from the file name's prefix, otherwise from the window. The title and source
    // line name only the file, not its folder.
    Try(*bytes, KindOfSdlOrWindowKind(file.filename().string(), windowKind_), Text(file.filename().string()));
}

}  // namespace quorvel
