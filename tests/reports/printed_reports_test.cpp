// The printed reports on a month like the demo's: what the preview draws is what the PDF
// holds, nothing is cut, money has two places, pay rows are no production, the title names
// the period and the kind, and "Сохранить в PDF" proposes the export folder and a name.
#include <gtest/gtest.h>

#include <QAction>
#include <QChar>
#include <QDir>
#include <QMessageBox>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <climits>

#include "db/sql_texts.h"
#include "platform/report_paint.h"
#include "platform/report_preview.h"
#include "platform/workbook.h"
#include "reports/detailed_product_report.h"
#include "reports/detailed_worker_report.h"
#include "reports/excel_export.h"
#include "reports/product_report.h"
#include "reports/shift_timesheet_report.h"
#include "reports/summary_reports_window.h"
#include "reports/worker_report.h"
#include "tests/support/app_fixture.h"

namespace {

using platform::TPlacedItem;
using platform::TReportPages;

// November 2026 in two groups: the marks ШИ-10 and ШИ-100 (names that do not fit their
// column), an operation type of three words, twelve workers with long names, two products
// of a blank; masses and pieces whole. Pay rows of the journal: auxiliary work (2 pieces of
// 7779), a brigade worker's pay (7781, price 2191.60) and a painting operator's (7780).
// Average piecework of 2191.60 for one worker (1826.33 without the coefficient) and
// maintenance hours; December's positions lie outside the period.
const char* kMonth = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values (100, 'Металлические шкафы', 0), (200, 'Комплектующие', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_msm_bs, massa, id_class_item) values
  (100, 'Шкаф инструментальный ШИ-10', 6, 2, 100), (101, 'Шкаф инструментальный ШИ-100', 6, 3, 100),
  (200, 'КП-12', 6, 1, 200);
insert into accounts_dep.vid_oper(id, vid) values (100, 'Сборка'), (101, 'Покраска жидкой краской');
insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values
  (100, 100, 100, 0, 18.35), (101, 100, 101, 0, 21.4), (102, 101, 100, 0, 11.1), (103, 100, 200, 1, 2.5);
insert into accounts_dep.person(id, fio, s_staffpos_hl)
  select 100 + g, format('Константинопольский-Преображенский %s.В.', chr(1039 + g)), 'цех' from generate_series(1, 12) g;
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time)
  select date '2026-11-02' + g % 20, 1, 101 + g % 12, p.i, p.o, p.c, 3 + g % 5, g % 2, p.color, 8
    from generate_series(0, 47) g,
         (values (100, 100, 18.35, 0), (101, 101, 21.4, 0), (100, 102, 11.1, 3020), (200, 103, 2.5, 1)) p(i, o, c, color);
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time) values
  ('2026-11-10', 1, 101, 7779, 7779, 150, 2, 0, 0, 4),
  ('2026-11-11', 1, 102, 7781, 7781, 2191.6, 1, 0, 7781, 8),
  ('2026-11-12', 1, 103, 7780, 7780, 905.25, 1, 0, 7780, 8),
  ('2026-12-01', 1, 101, 100, 100, 18.35, 100, 0, 0, 8);
insert into accounts_dep.fatigue(id_p, id_o, id_nom, d_date, cnt, price, i_night) values
  (101, 7778, 100, '2026-11-20', 8, 273.95, 0),
  (102, 7777, 200, '2026-11-21', 3, 150, 0),
  (102, 7777, 200, '2026-11-22', 2, 150, 1);
insert into accounts_dep.h_tabel(w_id, smena, i_type, month, year, d1, d2, d3, d30)
  select 100 + g, 1, 0, 11, 2026, 8, 8, null, 8 from generate_series(1, 12) g;
)sql";

const QDate kFrom(2026, 11, 1), kTo(2026, 12, 1);

// A paint device that keeps the texts drawn on it, as the preview's printer would be asked to
// draw them: 96 dots per inch, an A4 page.
class RecordingDevice : public QPaintDevice {
 public:
  explicit RecordingDevice(bool landscape) : landscape_(landscape), engine_(this) {}
  QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }
  // The texts of one drawing, a text drawn in pieces (one per script) joined again.
  QStringList Texts() const {
    QStringList texts;
    for (const Piece& p : engine_.pieces) texts << p.text;
    return texts;
  }

 protected:
  int metric(PaintDeviceMetric m) const override {
    const double mmW = landscape_ ? 297 : 210, mmH = landscape_ ? 210 : 297;
    switch (m) {
      case PdmWidth:
        return qRound(mmW / 25.4 * 96);
      case PdmHeight:
        return qRound(mmH / 25.4 * 96);
      case PdmWidthMM:
        return int(mmW);
      case PdmHeightMM:
        return int(mmH);
      case PdmNumColors:
        return INT_MAX;
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  struct Piece {
    QPointF at;
    double width;
    QString text;
  };
  class Engine : public QPaintEngine {
   public:
    explicit Engine(RecordingDevice*) : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
      // A piece that starts where the last one ended on its line continues that text.
      if (!pieces.isEmpty()) {
        Piece& last = pieces.last();
        if (qAbs(last.at.y() - p.y()) < 1 && qAbs(last.at.x() + last.width - p.x()) < 0.5) {
          last.text += item.text();
          last.width += item.width();
          return;
        }
      }
      pieces.append({p, item.width(), item.text()});
    }
    QVector<Piece> pieces;
  };
  bool landscape_;
  Engine engine_;
};

QStringList Words(const QStringList& texts) {
  return texts.join(QLatin1Char(' ')).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The texts of a laid-out page in the order they are drawn.
QStringList LaidOutTexts(const platform::TReportPage& page) {
  QStringList texts;
  for (const TPlacedItem& i : page.items)
    if (i.kind == TPlacedItem::Kind::Text && !i.text.trimmed().isEmpty()) texts << i.text.simplified();
  return texts;
}

// The text of each page of a PDF file as pdftotext reads it in the order it was written.
QStringList PdfPages(const QString& file) {
  QProcess text;
  text.start(QStringLiteral("pdftotext"),
             {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
  if (!text.waitForFinished(30000)) return {};
  QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

struct Report {
  const char* name;
  void (TForm18::*click)();  // null: the shift timesheet
};
const Report kReports[] = {
    {"Отчет по рабочим", &TForm18::Button4Click},
    {"Отчет по продукции", &TForm18::Button2Click},
    {"Детальный отчет по рабочим", &TForm18::Button1Click},
    {"Детальный отчет по продукции", &TForm18::Button3Click},
    {"Табель по сменам", nullptr},
};

class PrintedReportsTest : public testsupport::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Sql(kMonth);
    Form18->SetPeriod(kFrom, kTo);
  }
  // The pages the preview of a report is given, opened as the user opens it.
  TReportPages Preview(const Report& r, QString* suggestedPdf = nullptr) {
    TReportPages pages;
    OnModal([&](QDialog* w) {
      auto* preview = qobject_cast<platform::TReportPreview*>(w);
      if (preview) {
        pages = preview->Pages();
        if (suggestedPdf) *suggestedPdf = preview->SuggestedPdfFile();
      }
      return int(platform::mrCancel);
    });
    if (r.click) {
      (Form18->*r.click)();
    } else {
      const platform::TClosedAtEnd closed(Form15->H_Tabel);
      Form15->H_Tabel->ParamByName("mnth")->Value = 11;
      Form15->H_Tabel->ParamByName("yea")->Value = 2026;
      Form15->H_Tabel->Open();
      Form15->QRLabel33 = "Ноябрь 2026 г.";
      Form15->Preview();
    }
    return pages;
  }
  // Every text of every page.
  static QStringList AllTexts(const TReportPages& pages) {
    QStringList texts;
    for (const platform::TReportPage& p : pages.pages) texts << LaidOutTexts(p);
    return texts;
  }
};

// The preview's pages drawn on a screen-resolution device give exactly the laid-out lines,
// and the PDF written at 600 dpi reads back as the same words, page by page.
TEST_F(PrintedReportsTest, PreviewDrawsTheLaidOutLinesAndThePdfHasTheSameText) {
  QTemporaryDir dir;
  for (const Report& r : kReports) {
    SCOPED_TRACE(r.name);
    const TReportPages pages = Preview(r);
    ASSERT_GT(pages.Count(), 0);
    const QString pdf = dir.filePath(QString::fromUtf8(r.name) + ".pdf");
    ASSERT_TRUE(platform::WriteReportPdf(pages, pdf));
    const QStringList pdfPages = PdfPages(pdf);
    ASSERT_EQ(pdfPages.size(), pages.Count());
    for (int p = 0; p < pages.Count(); ++p) {
      RecordingDevice screen(pages.landscape);
      QPainter painter(&screen);
      platform::PaintReportPage(painter, pages, p);
      painter.end();
      const QStringList laidOut = LaidOutTexts(pages.pages[p]);
      QStringList drawn;
      for (const QString& t : screen.Texts()) drawn << t.simplified();
      EXPECT_EQ(drawn, laidOut) << "page " << p + 1;
      EXPECT_EQ(Words(pdfPages[p].split('\n')), Words(laidOut)) << "page " << p + 1;
    }
  }
}

// Nothing is cut: no ellipsis anywhere; the marks ШИ-10 and ШИ-100, the captions and the
// kind whole words; a worker's long name printed in full, on two lines where it must.
TEST_F(PrintedReportsTest, NoTextIsCut) {
  const QString name = "Константинопольский-Преображенский А.В.";
  const struct {
    int report;
    QStringList words;
  } cases[] = {
      {0, {"Количество", "Сумма", "Покраска", "краской", "продукция"}},
      {1, {"Количество", "Коробки", "Покраска", "краской", "продукция"}},
      {2, {"Количество", "ШИ-10", "ШИ-100", "инструментальный", "продукция", "(р.)"}},
      {3, {"ШИ-10", "ШИ-100", "инструментальный", "продукция", "Кол-во", "Коробки"}},
      {4, {"Итого", "31"}},
  };
  const auto squeezed = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); };
  for (const auto& c : cases) {
    SCOPED_TRACE(kReports[c.report].name);
    const QStringList texts = AllTexts(Preview(kReports[c.report]));
    EXPECT_FALSE(texts.join('\n').contains(QChar(0x2026)));
    const QStringList words = Words(texts);
    for (const QString& w : c.words) EXPECT_TRUE(words.contains(w)) << w.toStdString();
    if (c.report != 1 && c.report != 3) EXPECT_TRUE(squeezed(texts.join("")).contains(squeezed(name)));
  }
  // The two marks stay two: each of their lines of the detailed product report names its own.
  const QStringList words = Words(AllTexts(Preview(kReports[3])));
  EXPECT_EQ(words.count("ШИ-10"), 2);   // assembly and painting
  EXPECT_EQ(words.count("ШИ-100"), 1);  // assembly
}

// Money (and mass) is printed with two places wherever a report prints it, hours and pieces
// whole.
TEST_F(PrintedReportsTest, MoneyWithTwoPlacesHoursWithout) {
  static const QRegularExpression fraction(QStringLiteral("^-?\\d+,(\\d+)$"));
  for (const Report& r : kReports) {
    SCOPED_TRACE(r.name);
    for (const QString& w : Words(AllTexts(Preview(r)))) {
      const QRegularExpressionMatch m = fraction.match(w);
      if (m.hasMatch()) EXPECT_EQ(m.captured(1).size(), 2) << w.toStdString();
    }
  }
  // Worker А.В. (101): four lines of 19 pieces and 32 hours, the auxiliary row of 2 pieces and
  // 4 hours at 150; 8 hours of average piecework at 273.95.
  const QStringList lines = Preview(kReports[2]).pages[0].Lines();
  for (const char* line :
       {"Шкаф инструментальный ШИ-10|Сборка|Готовая продукция|32|0|19|348,65",
        "вспомогательные|вспомогательные|Готовая продукция|4|0|2|300,00", "Ср. сд. (дн.)|8|2191,60|1826,33",
        "Сдел.|132|1313,65|1094,71", "Итого:|140|3505,25|2921,04"})
    EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n" << lines.join('\n').toStdString();
}

// The pay rows of auxiliary, painting and brigade workers are not production: the product
// reports and the spreadsheet of produced quantities leave them out; the worker reports
// still pay them.
TEST_F(PrintedReportsTest, PayRowsAreLeftOutOfWhatWasProduced) {
  const QStringList payRows{"Служебные", "вспомогательные", "бригада", "покраска", "7781", "7780"};
  for (const int report : {1, 3}) {
    SCOPED_TRACE(kReports[report].name);
    const QString texts = AllTexts(Preview(kReports[report])).join('\n');
    for (const QString& w : payRows) EXPECT_FALSE(texts.contains(w)) << w.toStdString();
  }
  // The produced pieces of the month: 48 positions of each of the four operations, 3 to 7
  // pieces, defects on every second one; the detailed report counts pieces made, the product
  // report good pieces.
  const qlonglong made = Scalar(
      "select sum(kol_vo) from accounts_dep.smena where o_id between 100 and 103 and "
      "data < '2026-12-01'");
  const qlonglong good = Scalar(
      "select sum(kol_vo - brak) from accounts_dep.smena where o_id between 100 and 103 and "
      "data < '2026-12-01'");
  const qlonglong mass = Scalar(
      "select sum(izdel.massa * (kol_vo - brak)) from accounts_dep.smena join "
      "accounts_dep.izdel on izdel.id = i_id where o_id between 100 and 103 and "
      "data < '2026-12-01'");
  EXPECT_TRUE(
      Preview(kReports[1]).pages.last().Lines().contains(QStringLiteral("Итого:|%1,00|%2").arg(mass).arg(good)));
  bool madeTotal = false;
  for (const QString& line : Preview(kReports[3]).pages.last().Lines())
    madeTotal = madeTotal || (line.startsWith("Итого:|") && line.section('|', 3, 3) == QString::number(made));
  EXPECT_TRUE(madeTotal);

  const QString worker = AllTexts(Preview(kReports[2])).join('\n');
  EXPECT_TRUE(worker.contains("бригада"));
  EXPECT_TRUE(worker.contains("вспомогательные"));

  Form18->Button6Click();
  const platform::TWorkbook* book = SharedExcelExport().Workbook();
  ASSERT_NE(book, nullptr);
  // Cabinets: assembly of each mark and painting; fittings: blanks primed.
  EXPECT_EQ(Form18->Button6->text(), "Excel (4 из 4)");
  for (int row = 2; book->Cell(1, 1, row); ++row) EXPECT_NE(book->Cell(1, 1, row)->value, "Служебные") << row;
}

// The title names the period as the user means it, both ends included, and the product kind
// when one is chosen; the PDF is proposed in the export folder under the title.
TEST_F(PrintedReportsTest, TitleNamesThePeriodAndTheKindAndThePdfIsProposedUnderIt) {
  const struct {
    int kind;
    QDate from, to;
    const char* title;
  } cases[] = {
      {TForm18::KindAll, kFrom, kTo, "   Отчет по продукции за период с 01.11.2026 по 30.11.2026"},
      {TForm18::KindFinished, kFrom, kTo,
       "   Отчет по продукции за период с 01.11.2026 по 30.11.2026 (Готовая продукция)"},
      {TForm18::KindBlanks, QDate(2026, 12, 28), QDate(2027, 1, 4),
       "   Отчет по продукции за период с 28.12.2026 по 03.01.2027 (Заготовки)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TForm18::ReportTitle("Отчет по продукции", c.from, c.to, c.kind), QString::fromUtf8(c.title));

  Form18->SetProductKind(TForm18::KindBlanks);
  QString suggested;
  const QStringList lines = Preview(kReports[1], &suggested).pages[0].Lines();
  EXPECT_EQ(lines[0], "   Отчет по продукции за период с 01.11.2026 по 30.11.2026 (Заготовки)");
  EXPECT_EQ(suggested, QDir(TExcelExport::ExportFolder())
                           .filePath("Отчет по продукции за период с 01.11.2026 по 30.11.2026 (Заготовки).pdf"));
  Preview(kReports[4], &suggested);
  EXPECT_EQ(suggested, QDir(TExcelExport::ExportFolder()).filePath("Табель по сменам Ноябрь 2026 г.pdf"));
}

TEST(PdfFileName, CharactersAFileCannotHoldAreReplaced) {
  const struct {
    const char* text;
    const char* name;
  } cases[] = {
      {"Отчет по рабочим за период с 01.11.2026 по 30.11.2026",
       "Отчет по рабочим за период с 01.11.2026 по 30.11.2026"},
      {"  Цех 1/2: \"итог\" <факт>?*|\\  ", "Цех 1_2_ _итог_ _факт_____"},
      {"Апрель 2024 г.", "Апрель 2024 г"},
      {"Отчет\tпо\nцеху", "Отчет по цеху"},
      {" ... ", "Отчет"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::FileNameOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.name));
}

// The toolkit's dialogs speak Russian from Qt's own catalogue: the preview's toolbar and the
// buttons of a message box.
TEST(QtTranslations, DialogsSpeakRussian) {
  platform::TReportPreview preview(TReportPages{});
  QStringList texts;
  for (QAction* a : preview.findChild<QToolBar*>()->actions()) texts << a->text();
  for (const char* t : {"Следующая страница", "Предыдущая страница", "По ширине", "На всю страницу", "Увеличить",
                        "Книжная", "Альбомная", "Печать", "Параметры страницы", "Сохранить в PDF"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << "\n" << texts.join('\n').toStdString();
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Да");
  EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Нет");
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "Отмена");
}

}  // namespace
