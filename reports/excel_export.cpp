#include "reports/excel_export.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>
#include <cerrno>
#include <cmath>
#include <exception>

#include "platform/app_seams.h"
#include "platform/dataset.h"
#include "platform/export_progress.h"
#include "platform/grouped_grid.h"
#include "platform/number_text.h"
#include "platform/workbook.h"

namespace {

const QString kCannotOpen = QStringLiteral("Ошибка открытия файла Microsoft Excel.");
const QString kErrorCaption = QStringLiteral("Ошибка");
const QString kSheetCaption = QStringLiteral("Ошибочный номер листа Microsoft Excel");
const QString kCellCaption = QStringLiteral("Ошибка Microsoft Excel");

// An error box that never throws back into the export.
void ShowError(const QString& text, const QString& caption) {
  try {
    platform::ShowError(text, caption);
  } catch (...) {
  }
}

QString CellError(int sheet, int column, int row) {
  return QStringLiteral("Ошибка при записи: лист %1, столбец %2, строка %3").arg(sheet).arg(column).arg(row);
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// Whether a value's text (TField::AsString) is one a sheet reads as that very number: an
// integer, or a double of at most 15 significant digits written without an exponent.
bool PlainNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
      return true;
    case QMetaType::LongLong:
      return std::abs(value.toLongLong()) < 1000000000000000LL;
    case QMetaType::ULongLong:
      return value.toULongLong() < 1000000000000000ULL;
    case QMetaType::Double: {
      const double d = std::abs(value.toDouble());
      return d == 0 || (d >= 1e-4 && d < 1e15);
    }
    default:
      return false;
  }
}

// Why the export folder cannot take workbooks, or an empty text when it can. A missing
// folder is created; a folder is usable once a file could be created in it. The reason is
// one the user can act on: a file standing where a folder should be, a folder without the
// right to write, else the system's own words.
QString FolderProblem(const QString& folder) {
  const QFileInfo info(QDir::cleanPath(QDir(folder).absolutePath()));
  const auto notAFolder = [](const QString& path) {
    return QStringLiteral("«%1» — файл, а не папка").arg(Native(path));
  };
  if (info.exists() && !info.isDir()) return notAFolder(info.filePath());
  if (!info.exists()) {
    // The nearest part of the path that exists tells why the rest cannot be made.
    QFileInfo existing(info.absolutePath());
    while (!existing.exists() && !existing.isRoot()) existing.setFile(existing.absolutePath());
    if (existing.exists() && !existing.isDir()) return notAFolder(existing.filePath());
    errno = 0;
    if (!QDir().mkpath(info.filePath())) {
      const int error = errno;
      if (existing.exists() && !existing.isWritable())
        return QStringLiteral("нет права создавать папки в «%1»").arg(Native(existing.filePath()));
      return QStringLiteral("папку не удалось создать (%1)").arg(qt_error_string(error));
    }
  }
  if (!QFileInfo(info.filePath()).isWritable()) return QStringLiteral("нет права записывать в эту папку");
  QTemporaryFile probe(info.filePath() + QStringLiteral("/.probe-XXXXXX"));
  if (!probe.open()) return QStringLiteral("в папку не удаётся записать файл (%1)").arg(probe.errorString());
  return {};  // the probe is removed when it goes out of scope
}

QString FolderMessage(const QString& folder, const QString& problem) {
  return QStringLiteral("Выгрузку в Excel некуда сохранить: папка «%1» недоступна.\nПричина: %2.")
      .arg(Native(folder), problem);
}

// Claims a new file name in the folder ("Выгрузка 2026-12-11 14-05-33.xlsx", then " (2)",
// " (3)" ...) by creating it, so two exports in the same second never share a file.
QString ClaimFileName(const QString& folder) {
  const QString stem = QStringLiteral("Выгрузка ") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
  for (int n = 1; n < 1000; ++n) {
    const QString name = n == 1 ? stem : QStringLiteral("%1 (%2)").arg(stem).arg(n);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".xlsx"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
    if (!file.exists()) return {};  // not taken, just not creatable: the folder is unusable
  }
  return {};
}

}  // namespace

TExcelExport::TExcelExport() = default;
TExcelExport::~TExcelExport() = default;

int TExcelExport::OpenWorkbook(const QString& fileName) {
  try {
    book_.reset();
    savedFile_.clear();
    if (!fileName.isEmpty()) {
      // Opening an existing file is not offered: only new workbooks are written.
      ShowError(kCannotOpen, kErrorCaption);
      return -1;
    }
    const QString folder = ExportFolder();
    const QString problem = FolderProblem(folder);
    if (!problem.isEmpty()) {
      ShowError(FolderMessage(folder, problem), kErrorCaption);
      return -1;
    }
    book_ = std::make_unique<platform::TWorkbook>();
    return 1;
  } catch (...) {
    book_.reset();
    ShowError(kCannotOpen, kErrorCaption);
    return -1;
  }
}

int TExcelExport::SetVisible(bool flag) {
  try {
    visible_ = flag;
    if (!flag || !book_) return 1;
    const QString folder = ExportFolder();
    const QString problem = FolderProblem(folder);
    if (!problem.isEmpty()) {
      ShowError(FolderMessage(folder, problem), kCellCaption);
      return 1;
    }
    const QString path = ClaimFileName(folder);
    if (path.isEmpty()) {
      ShowError(QStringLiteral("Не удалось сохранить книгу: в папке «%1» не удаётся создать файл.").arg(Native(folder)),
                kCellCaption);
      return 1;
    }
    QString error;
    if (!book_->SaveXlsx(path, &error)) {
      QFile::remove(path);
      ShowError(QStringLiteral("Не удалось сохранить книгу в файл «%1»:\n%2")
                    .arg(QDir::toNativeSeparators(path), error),
                kCellCaption);
      return 1;
    }
    savedFile_ = path;
    if (OpensSavedFiles() && !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
      ShowError(QStringLiteral("Книга сохранена в файл «%1», но открыть её не удалось.")
                    .arg(QDir::toNativeSeparators(path)),
                kCellCaption);
  } catch (const std::exception& e) {
    ShowError(QStringLiteral("Не удалось сохранить книгу: %1").arg(QString::fromLocal8Bit(e.what())),
              kCellCaption);
  } catch (...) {
    ShowError(QStringLiteral("Не удалось сохранить книгу."), kCellCaption);
  }
  return 1;
}

bool TExcelExport::CellWritable(int sheet, int column, int row, const QString& text) {
  if (!book_ || !book_->HasSheet(sheet)) {
    ShowError(CellError(sheet, column, row), kSheetCaption);
    return false;
  }
  // The address and the length are checked before anything changes, so a refused cell
  // is left exactly as it was.
  if (!book_->ValidCell(sheet, column, row) || text.size() > platform::TWorkbook::kMaxTextLength) {
    ShowError(CellError(sheet, column, row), kCellCaption);
    return false;
  }
  return true;
}

int TExcelExport::Write(int sheet, int column, int row, const QString& text, const double* number,
                        const TExcelFormat& format) {
  try {
    if (!CellWritable(sheet, column, row, text)) return -1;
    // A column is fitted once after the last of a run of cells written with fit, not after
    // each (a cell written without fit does not widen it).
    if (!format.fit) book_->FitIfPending(sheet, column);
    book_->SetCell(sheet, column, row, text, number, format.asText, format.bold, format.numberFormat, format.color);
    if (format.fit) book_->FitColumnLater(sheet, column);
    return 1;
  } catch (...) {
    ShowError(CellError(sheet, column, row), kCellCaption);
    return -1;
  }
}

int TExcelExport::WriteCell(int sheet, int column, int row, const QString& text, const TExcelFormat& format) {
  if (text.isEmpty()) return 1;
  return Write(sheet, column, row, text, nullptr, format);
}

int TExcelExport::WriteCell(int sheet, int column, int row, const QString& text, bool asText, bool fitColumn,
                            bool bold) {
  return WriteCell(sheet, column, row, text, TExcelFormat{.asText = asText, .fit = fitColumn, .bold = bold});
}

int TExcelExport::WriteNumber(int sheet, int column, int row, double number, const QString& text,
                              const TExcelFormat& format) {
  if (format.asText || text.isEmpty()) return WriteCell(sheet, column, row, text, format);
  return Write(sheet, column, row, text, &number, format);
}

int TExcelExport::WriteValue(int sheet, int column, int row, const QVariant& value, const TExcelFormat& format) {
  const QString text = platform::TField(value).AsString();
  if (!format.asText && PlainNumber(value)) return WriteNumber(sheet, column, row, value.toDouble(), text, format);
  return WriteCell(sheet, column, row, text, format);
}

int TExcelExport::WriteCell(int sheet, int column, int row, const QString& text) {
  if (text.isEmpty()) return 1;
  try {
    if (!CellWritable(sheet, column, row, text)) return -1;
    book_->FitIfPending(sheet, column);
    book_->SetValue(sheet, column, row, text);
    return 1;
  } catch (...) {
    ShowError(CellError(sheet, column, row), kCellCaption);
    return -1;
  }
}

int TExcelExport::LayOutSheet(int sheet, int headingRows, int frozenColumns) {
  if (!book_ || !book_->HasSheet(sheet)) {
    ShowError(QStringLiteral("Ошибка при оформлении: нет листа %1").arg(sheet), kSheetCaption);
    return -1;
  }
  // A column inside the table with nothing in it is one the window does not show.
  double width = 0;
  for (int column = 1; column <= book_->LastColumn(sheet); ++column) {
    if (book_->HasCells(sheet, column))
      book_->FitColumn(sheet, column);
    else
      book_->SetColumnWidth(sheet, column, 0);
    width += book_->ColumnWidth(sheet, column);
  }
  platform::TSheetLayout layout;
  layout.frozenRows = headingRows;
  layout.frozenColumns = frozenColumns;
  layout.landscape = layout.fitToPageWidth = width > kPortraitPageWidth;
  book_->SetLayout(sheet, layout);
  return 1;
}

QString TExcelExport::ExportFolder() {
  const QString configured = qEnvironmentVariable("TABEL_EXPORT_DIR");
  if (!configured.isEmpty()) return configured;
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty()) documents = QDir::homePath();
  return documents + QStringLiteral("/Табель");
}

bool TExcelExport::OpensSavedFiles() { return qEnvironmentVariable("TABEL_EXPORT_OPEN") != QLatin1String("0"); }

TExcelExport& SharedExcelExport() {
  static TExcelExport shared;
  return shared;
}

namespace {

// Lines of the grid the sheet does not copy: its grand total (the sheet's total row stands for
// it) and its group headings (the sheet writes a heading of its own before each group).
bool NotCopied(const platform::TGroupedModel& model, int line) {
  const auto kind = model.Kind(line);
  return kind == platform::TGroupedModel::LineKind::GrandTotal || kind == platform::TGroupedModel::LineKind::Heading;
}

}  // namespace

int GroupedSheetRows(const platform::TGroupedModel& model) {
  int copied = 0;
  for (int line = 0; line < model.rowCount(); ++line)
    if (!NotCopied(model, line)) ++copied;
  return copied + model.GroupCount() + 1;
}

int WriteGroupedLines(TExcelExport& excel, int sheet, int firstRow, const platform::TGroupedModel& model,
                      const QVector<TExcelColumn>& columns, const QString& totalText,
                      platform::TExportProgress& progress) {
  using Kind = platform::TGroupedModel::LineKind;
  const int total = GroupedSheetRows(model);
  const platform::TGroupFooter& footer = model.Footer();
  const platform::TADOQuery* lines = model.DataSet();
  const auto summed = [&](const QString& field) { return footer.sums.contains(field, Qt::CaseInsensitive); };
  const auto bold = [](TExcelFormat format) {
    format.bold = true;
    return format;
  };
  // A sum as the number it is; the cell's format shows its places.
  const auto writeSum = [&](int column, int row, int group, const QString& field, const TExcelFormat& format) {
    const double sum = model.Sum(group, field);
    excel.WriteNumber(sheet, column, row, sum, platform::FixedText(sum, 0, 6), format);
  };
  // Each column's field found once, not once per line.
  QVector<int> fieldOf;
  for (const TExcelColumn& c : columns) fieldOf << (lines ? lines->FieldIndex(c.field) : -1);

  int row = firstRow;
  int group = 0;
  const auto next = [&] {
    ++row;
    progress.Step(row - firstRow, total);
  };
  progress.Step(0, total);
  for (int line = 0; line < model.rowCount(); ++line) {
    if (NotCopied(model, line)) continue;
    if (model.Kind(line) == Kind::Data) {
      if (line == 0 || model.Kind(line - 1) != Kind::Data) {
        excel.WriteCell(sheet, 1, row, model.GroupValue(group).toString().trimmed(),
                        TExcelFormat{.asText = true, .bold = true});
        next();
      }
      const int recNo = model.RecNo(line);
      for (int i = 0; i < columns.size(); ++i) {
        const TExcelColumn& c = columns[i];
        if (fieldOf[i] < 0) {
          // Not a field of the lines: what reading it by name says (it fails the same way).
          if (lines) lines->FieldAt(recNo, c.field);
          continue;
        }
        const QVariant value = lines->ValueAt(recNo - 1, fieldOf[i]);
        if (c.format.asText)
          excel.WriteCell(sheet, c.column, row, platform::TField(value).AsString().trimmed(), c.format);
        else
          excel.WriteValue(sheet, c.column, row, value, c.format);
      }
    } else {
      for (const TExcelColumn& c : columns) {
        if (summed(c.field))
          writeSum(c.column, row, group, c.field, bold(c.format));
        else
          excel.WriteCell(sheet, c.column, row, model.Text(line, c.field), bold(c.format));
      }
      ++group;
    }
    next();
  }
  excel.WriteCell(sheet, 1, row, totalText, TExcelFormat{.asText = true, .bold = true});
  for (const TExcelColumn& c : columns)
    if (summed(c.field)) writeSum(c.column, row, -1, c.field, bold(c.format));
  next();
  return row;
}
