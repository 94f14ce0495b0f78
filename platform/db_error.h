#pragma once
// The error types of the program. A failed statement carries the server's primary
// message for the user and the technical rest (SQLSTATE, the server's detail and
// context, the statement) for the details of the error box. A programmer error (a
// field or parameter that a statement does not have, a value that is not a number)
// carries a Russian text for the user and the technical text for the details.
#include <QString>
#include <stdexcept>

namespace platform {

class EDatabaseError : public std::runtime_error {
 public:
  EDatabaseError(const QString& message, const QString& sqlState = {}, const QString& statement = {},
                 const QString& serverDetail = {});
  const QString& Message() const { return message_; }
  const QString& SqlState() const { return sqlState_; }
  const QString& Statement() const { return statement_; }
  // The server's text beyond its primary message (DETAIL, HINT, CONTEXT lines).
  const QString& ServerDetail() const { return serverDetail_; }

 private:
  QString message_;
  QString sqlState_;
  QString statement_;
  QString serverDetail_;
};

class EProgramError : public std::logic_error {
 public:
  EProgramError(const QString& userText, const QString& technical = {});
  const QString& Message() const { return message_; }
  const QString& Technical() const { return technical_; }

 private:
  QString message_;
  QString technical_;
};

// The server's words split from the driver's error text: the primary message without
// severity word and SQLSTATE, and the lines that follow it.
struct ServerText {
  QString primary;
  QString detail;
};
ServerText SplitServerText(const QString& databaseText, const QString& sqlState, const QString& fallback);

// The text to show for any exception that escaped a handler, and its technical details
// (empty when there are none).
QString ExceptionText(const std::exception& e);
QString ExceptionDetails(const std::exception& e);

}  // namespace platform
