#include "db/change_log_sql.h"

#include <QStringList>

#include "db/sql_texts.h"
#include "platform/sql_quote.h"

namespace changelog {

namespace {

// A field of a table of pay data as the record shows it: the caption the windows give it and
// how its value reads.
struct Field {
  const char* kind;
  const char* key;
  const char* caption;
  // text, number, date, or what an id names: person, product, optype (an operation type),
  // operation (the operation type of a price row), price (a price row), group, kind (0/1 of a
  // price row)
  const char* format;
};

// In the order the fields are listed in a line. Fields not named here (the links to ERP
// documents, the month and year of an hours entry) show by their own names, and only when a
// change touched them.
const Field kFields[] = {
    {"smena", "data", "Дата", "date"},
    {"smena", "smena", "Смена", "number"},
    {"smena", "w_id", "Фамилия И.О.", "person"},
    {"smena", "i_id", "Марка изделия", "product"},
    {"smena", "o_id", "Операция", "operation"},
    {"smena", "color", "Цвет", "number"},
    {"smena", "time", "Часы", "number"},
    {"smena", "kol_vo", "Кол-во", "number"},
    {"smena", "brak", "Брак", "number"},
    {"smena", "cena", "Цена", "number"},
    {"smena", "prize", "Премия (%)", "number"},
    {"smena", "ok", "OK", "text"},
    {"smena", "vvod", "Заведен", "date"},
    {"fatigue", "d_date", "Дата", "date"},
    {"fatigue", "i_smena", "Смена", "number"},
    {"fatigue", "id_p", "ФИО", "person"},
    {"fatigue", "id_nom", "Номенклатура", "group"},
    {"fatigue", "id_o", "Работа", "optype"},
    {"fatigue", "cnt", "Часы", "number"},
    {"fatigue", "price", "Цена", "number"},
    {"fatigue", "i_holiday", "Вых.", "number"},
    {"fatigue", "i_night", "Ноч.", "number"},
    {"oper", "i_id", "Марка", "product"},
    {"oper", "vid", "Операция", "optype"},
    {"oper", "naimen", "Вид", "kind"},
    {"oper", "cena_new", "Цена", "number"},
    {"norm", "o_id", "Расценка", "price"},
    {"norm", "norma", "Норматив", "number"},
    {"norm", "price", "Цена", "number"},
    {"norm", "prize", "Премия, %", "number"},
    {"person", "fio", "ФИО", "text"},
    {"person", "s_staffpos_hl", "Должность", "text"},
};

bool IsReference(const QString& format) {
  return format != QLatin1String("text") && format != QLatin1String("number") && format != QLatin1String("date") &&
         format != QLatin1String("kind");
}

// The name an id stands for, looked up by its own for a value of a change.
QString LookedUpName(const QString& format, const QString& id) {
  if (format == QLatin1String("person"))
    return QStringLiteral("(select trim(p.fio) from accounts_dep.person p where p.id = %1)").arg(id);
  if (format == QLatin1String("product"))
    return QStringLiteral("(select trim(g.s_caption) from cmn_gds_and_srv.gds_and_srv g where g.id = %1)").arg(id);
  if (format == QLatin1String("optype"))
    return QStringLiteral("(select trim(v.vid) from accounts_dep.vid_oper v where v.id = %1)").arg(id);
  if (format == QLatin1String("operation"))
    return QStringLiteral("(select trim(v.vid) from accounts_dep.oper o join accounts_dep.vid_oper v on v.id = o.vid "
                          "where o.id = %1)").arg(id);
  if (format == QLatin1String("price"))
    return QStringLiteral("(select concat_ws(', ', trim(g.s_caption), trim(v.vid)) from accounts_dep.oper o "
                          "left join cmn_gds_and_srv.gds_and_srv g on g.id = o.i_id "
                          "left join accounts_dep.vid_oper v on v.id = o.vid where o.id = %1)").arg(id);
  return QStringLiteral("(select trim(i.s_caption) from cmn_classifier.item i where i.id = %1)").arg(id);
}

// The same name for the values of an addition or a deletion, from the joins of the statement
// (JoinedNames), which look up each name once for many lines.
QString JoinedName(const QString& format) {
  if (format == QLatin1String("person")) return QStringLiteral("trim(w.fio)");
  if (format == QLatin1String("product")) return QStringLiteral("trim(gi.s_caption)");
  if (format == QLatin1String("optype")) return QStringLiteral("trim(vt.vid)");
  if (format == QLatin1String("operation")) return QStringLiteral("trim(ov.vid)");
  if (format == QLatin1String("price")) return QStringLiteral("concat_ws(', ', trim(og.s_caption), trim(ov.vid))");
  return QStringLiteral("trim(gr.s_caption)");
}

// The rows the ids of the record's own values (the new ones, the old ones of a deletion) name:
// the worker (w, by the record's worker), the product (gi), the price row with its operation
// type and, for a norm, its product (ov, og), the operation type of hours and of a price row
// (vt), the nomenclature group (gr).
QString JoinedNames() {
  const QString own = QStringLiteral("coalesce(c.new_row, c.old_row)");
  return QStringLiteral(
             "left join accounts_dep.person w on w.id = c.w_id "
             "left join cmn_gds_and_srv.gds_and_srv gi on gi.id = (%1 ->> 'i_id')::bigint "
             "left join accounts_dep.oper oo on oo.id = (%1 ->> 'o_id')::bigint "
             "left join accounts_dep.vid_oper ov on ov.id = oo.vid "
             "left join cmn_gds_and_srv.gds_and_srv og on og.id = oo.i_id and c.kind = 'norm' "
             "left join accounts_dep.vid_oper vt on vt.id = coalesce(%1 ->> 'id_o', %1 ->> 'vid')::bigint "
             "left join cmn_classifier.item gr on gr.id = (%1 ->> 'id_nom')::bigint ")
      .arg(own);
}

// "Кол-во: 12" of one side of the record (c.old_row or c.new_row): an id as the name it stands
// for (name, an expression; the id itself when that row is gone), numbers with a decimal
// comma, dates DD.MM.YYYY, "—" for an empty value.
QString FieldText(const Field& f, const QString& row, const QString& name = {}) {
  const QString raw = QStringLiteral("(%1 ->> %2)").arg(row, platform::QuotedStr(QLatin1String(f.key)));
  const QString format = QLatin1String(f.format);
  QString value;
  if (format == QLatin1String("text"))
    value = QStringLiteral("trim(%1)").arg(raw);
  else if (format == QLatin1String("number"))
    value = QStringLiteral("replace(%1, '.', ',')").arg(raw);
  else if (format == QLatin1String("date"))
    value = QStringLiteral("to_char(%1::date, 'DD.MM.YYYY')").arg(raw);
  else if (format == QLatin1String("kind"))
    value = QStringLiteral("case %1 when '0' then %2 when '1' then %3 else %1 end")
                .arg(raw, platform::QuotedStr(sqltext::KindText(0)), platform::QuotedStr(sqltext::KindText(1)));
  else
    value = QStringLiteral("coalesce(%1, %2)").arg(name, raw);
  return QStringLiteral("%1 || coalesce(%2, %3)")
      .arg(platform::QuotedStr(QString::fromUtf8(f.caption) + QStringLiteral(": ")), value,
           platform::QuotedStr(QStringLiteral("—")));
}

QString Changed(const QString& key) {
  return QStringLiteral("c.old_row -> %1 is distinct from c.new_row -> %1").arg(platform::QuotedStr(key));
}

// One side of the record as a line: old (was) or new (became). A change lists only the fields
// it changed; an addition lists every field in its new values, a deletion in its old ones.
QString Side(bool old) {
  const QString row = old ? QStringLiteral("c.old_row") : QStringLiteral("c.new_row");
  const QString whole = old ? QStringLiteral("'D'") : QStringLiteral("'I'");
  QString s = QStringLiteral("nullif(case c.kind");
  for (const Kind& k : Kinds()) {
    QStringList parts;
    QStringList known{platform::QuotedStr(QStringLiteral("id"))};
    for (const Field& f : kFields) {
      if (k.key != QLatin1String(f.kind)) continue;
      const QString key = QLatin1String(f.key);
      known << platform::QuotedStr(key);
      const QString format = QLatin1String(f.format);
      if (IsReference(format)) {
        const QString raw = QStringLiteral("(%1 ->> %2)::bigint").arg(row, platform::QuotedStr(key));
        parts << QStringLiteral("case when c.action = %1 then %2 when %3 then %4 end")
                     .arg(whole, FieldText(f, row, JoinedName(format)), Changed(key),
                          FieldText(f, row, LookedUpName(format, raw)));
      } else {
        parts << QStringLiteral("case when c.action = %1 or %2 then %3 end").arg(whole, Changed(key), FieldText(f, row));
      }
    }
    // Fields without a caption, by their own names, when a change touched them.
    parts << QStringLiteral(
                 "case when c.action = 'U' then (select string_agg(k.key || ': ' || coalesce(%1 ->> k.key, %2), '; ' "
                 "order by k.key) from jsonb_object_keys(c.new_row) k(key) where k.key not in (%3) and "
                 "c.old_row -> k.key is distinct from c.new_row -> k.key) end")
                 .arg(row, platform::QuotedStr(QStringLiteral("—")), known.join(QStringLiteral(", ")));
    s += QStringLiteral(" when %1 then concat_ws('; ', %2)").arg(platform::QuotedStr(k.key), parts.join(QStringLiteral(", ")));
  }
  return s + QStringLiteral(" end, '')");
}

// One side of a month's close or reopening (old or new): the month, its state and, for a
// reopening, the reason given ("Месяц: ноябрь 2026; Состояние: открыт; Причина: …").
QString MonthSide(bool old) {
  const QString row = old ? QStringLiteral("c.old_row") : QStringLiteral("c.new_row");
  return QStringLiteral("concat_ws('; ', %2 || (%1 ->> 'period'), %3 || (%1 ->> 'state'), %4 || (%1 ->> 'reason'))")
      .arg(row, platform::QuotedStr(QStringLiteral("Месяц: ")), platform::QuotedStr(QStringLiteral("Состояние: ")),
           platform::QuotedStr(QStringLiteral("Причина: ")));
}

QString CaseOf(const QString& column, const QVector<QPair<QString, QString>>& texts) {
  QString s = QStringLiteral("case ") + column;
  for (const auto& [key, text] : texts)
    s += QStringLiteral(" when %1 then %2").arg(platform::QuotedStr(key), platform::QuotedStr(text));
  return s + QStringLiteral(" else ") + column + QStringLiteral(" end");
}

// The select list both statements share; the where clause follows.
QString Select() {
  QVector<QPair<QString, QString>> kindNames;
  for (const Kind& k : Kinds()) kindNames.append({k.key, k.name});
  const QVector<QPair<QString, QString>> actionNames{
      {QStringLiteral("I"), QStringLiteral("Добавление")},
      {QStringLiteral("U"), QStringLiteral("Изменение")},
      {QStringLiteral("D"), QStringLiteral("Удаление")},
      {QString::fromLatin1(kMonthClosed), QStringLiteral("Закрытие")},
      {QString::fromLatin1(kMonthReopened), QStringLiteral("Открытие")}};
  return QStringLiteral(
             "select c.id, to_char(c.changed_at, 'DD.MM.YYYY HH24:MI:SS') as changed_at, c.login::text as login, "
             "concat_ws(', ', host(c.client_addr), c.workstation) as workstation, c.kind, %1 as kind_text, "
             "c.action::text as action, %2 as action_text, c.row_id, c.w_id, "
             "trim(coalesce(w.fio, case when c.kind = 'person' then coalesce(c.new_row, c.old_row) ->> 'fio' end)) "
             "as fio, c.work_date, case when c.kind = %5 then %6 when c.action <> 'I' then %3 end as was, "
             "case when c.kind = %5 then %7 when c.action <> 'D' then %4 end as became "
             "from accounts_dep.change_log c ")
             .arg(CaseOf(QStringLiteral("c.kind"), kindNames), CaseOf(QStringLiteral("c.action::text"), actionNames),
                  Side(true), Side(false), platform::QuotedStr(QString::fromLatin1(kMonth)), MonthSide(true),
                  MonthSide(false)) +
         JoinedNames();
}

const QString kNewestFirst = QStringLiteral(" order by c.changed_at desc, c.id desc");

}  // namespace

const QVector<Kind>& Kinds() {
  static const QVector<Kind> kinds{
      {QStringLiteral("smena"), QStringLiteral("Позиция журнала"), QStringLiteral("Позиции журнала")},
      {QStringLiteral("fatigue"), QStringLiteral("Часы"), QStringLiteral("Часы (хоз. работы, ср. сдельная)")},
      {QStringLiteral("oper"), QStringLiteral("Цена"), QStringLiteral("Цены")},
      {QStringLiteral("norm"), QStringLiteral("Норма"), QStringLiteral("Нормы")},
      {QStringLiteral("person"), QStringLiteral("Работник"), QStringLiteral("Работники")},
      {QString::fromLatin1(kMonth), QStringLiteral("Месяц"), QStringLiteral("Закрытие месяцев")},
  };
  return kinds;
}

QString ListStatement() {
  // The dataset writes the values into the statement, so a condition whose parameter is NULL
  // is dropped before the server plans it, and each choice of narrowings is served by its own
  // index: the time; the worker and time; the work date; the kind and record (the history).
  return Select() +
         QStringLiteral("where c.changed_at >= :date_from and c.changed_at < :date_to + 1 "
                        "and (:w_id is null or c.w_id = :w_id) "
                        "and (:work_date is null or c.work_date = :work_date) "
                        "and (:kind is null or c.kind = :kind)") +
         kNewestFirst;
}

QString HistoryStatement() {
  return Select() + QStringLiteral("where c.kind = :kind and c.row_id = :row_id") + kNewestFirst;
}

}  // namespace changelog
