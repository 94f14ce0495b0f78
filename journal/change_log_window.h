#pragma once
// TForm36: the record of changes of pay data — who added, changed or deleted which journal
// position, hours entry, price, norm or worker, when, at which workstation, and the values
// before and after. Lists the changes of a period, narrowed by worker, work date and kind of
// data, or every change of one journal position. Full access only.
#include <QDate>
#include <QString>

#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TForm36 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm36(QWidget* parent = nullptr);
  ~TForm36() override;

  // Modes, set by the two ways of showing the window.
  enum Mode { kPeriod = 0, kHistory = 1 };

  // The changes of the last 7 days up to today, both included, read and shown modally; the
  // worker, work date and kind stay as the user left them.
  int ShowForToday(const QDate& today);
  // Every change of one journal position, whenever it was made, read and shown modally; the
  // caption names the position (position: how the journal shows it).
  int ShowHistory(qlonglong positionId, const QString& position);

  QDate FromDate() const;
  QDate ToDate() const;
  void SetPeriod(const QDate& from, const QDate& to);

  // The worker the list is narrowed to (0: every worker), picked with "...", cleared with "×".
  qlonglong WorkerId = 0;

  // The changes of the period (changelog::ListStatement) and the history of one record
  // (changelog::HistoryStatement).
  platform::TADOQuery* changes;
  platform::TADOQuery* history;
  // The list on show: history in the history mode, else changes.
  platform::TADOQuery* Shown() const;

  // Controls.
  QGroupBox* GroupBox1;     // "Отбор": the period and the narrowings
  QDateEdit* DTPicker1;     // "с"
  QDateEdit* DTPicker2;     // "по"
  QComboBox* ComboBox1;     // "Данные": every kind, or one (item data: the kind's key)
  QLineEdit* Edit1;         // the worker's name
  QPushButton* Button3;     // "..." picks the worker
  QPushButton* Button4;     // "×" every worker again
  QCheckBox* CheckBox1;     // "Дата работы": narrow by the date of the position or hours
  QDateEdit* DTPicker3;     // that date
  QPushButton* Button1;     // "Показать" (beside the group: it reads the history too)
  platform::TDBGrid* DBGrid1;
  QPlainTextEdit* Memo1;    // "Было" of the current line, one field a line
  QPlainTextEdit* Memo2;    // "Стало" of the current line
  QPushButton* Button2;     // "Excel"
  QPushButton* Button5;     // "Выход"

  // Handlers.
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void CheckBox1Click();

 protected:
  // Esc and the window's close box act as "Выход".
  void reject() override;

 private:
  void CreateLayout();
  void ShowCurrentValues();

  qlonglong historyId_ = 0;
};

extern TForm36* Form36;
