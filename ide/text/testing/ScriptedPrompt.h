// Test double of the prompt: records every question and answers from a script.
#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "ide/text/Prompt.h"

namespace tarvolex::ide::testing {

class ScriptedPrompt : public IPrompt {
 public:
  enum class Kind { kMessageBox, kFiles, kFolder, kEncoding, kLineNumber };

  // One question as it was asked.
  struct Question {
    Kind kind = Kind::kMessageBox;
    QString text;  // message text
    QString caption;
    unsigned type = 0;  // message-box type
    int mode = -1;      // file-chooser mode
    QStringList nameFilters;
    QString initialFolder;
    std::vector<int> codePages;  // the pages offered
    int codePage = -2;           // the page preselected
    int lineCount = -1;          // the go-to-line dialog's line count
  };

  // The answer to the next question: a message-box answer (IDOK ...), or for a chooser
  // whether the user confirmed and what was chosen.
  struct Answer {
    int button = IDCANCEL;
    bool confirmed = false;
    QStringList paths;  // files, or the folder as the only entry
    int codePage = -2;
    int line = 0;  // the go-to-line entry
  };

  void AnswerMessageBox(int button) { answers_.push_back({button, false, {}, -2}); }
  void AnswerFiles(QStringList paths) { answers_.push_back({IDOK, true, std::move(paths), -2}); }
  void AnswerFolder(const QString& folder) { answers_.push_back({IDOK, true, {folder}, -2}); }
  void AnswerEncoding(int codePage) { answers_.push_back({IDOK, true, {}, codePage}); }
  void AnswerLineNumber(int line) { answers_.push_back({IDOK, true, {}, -2, line}); }
  // The user cancels the next chooser (or closes the next message box).
  void Cancel() { answers_.push_back({IDCANCEL, false, {}, -2}); }
  // Runs once when the next message box is asked, before it is answered: what happens
  // while the box is open.
  void WhenNextMessageBox(std::function<void()> action) { whenAsked_ = std::move(action); }

  const std::vector<Question>& questions() const { return questions_; }
  // Scripted answers not used yet.
  std::size_t pendingAnswers() const { return answers_.size(); }

  int MessageBox(const QString& text, const QString& caption, unsigned type) override {
    Question question = Make(Kind::kMessageBox, caption);
    question.text = text;
    question.type = type;
    questions_.push_back(question);
    if (std::function<void()> action = std::exchange(whenAsked_, nullptr)) action();
    return Next().button;
  }

  bool ChooseFiles(int mode, const QStringList& nameFilters, const QString& initialFolder, const QString& caption,
                   QStringList& paths) override {
    Question question = Make(Kind::kFiles, caption);
    question.mode = mode;
    question.nameFilters = nameFilters;
    question.initialFolder = initialFolder;
    questions_.push_back(question);
    const Answer answer = Next();
    if (!answer.confirmed) return false;
    paths = answer.paths;
    return true;
  }

  bool ChooseFolder(const QString& initialFolder, const QString& caption, QString& folder) override {
    Question question = Make(Kind::kFolder, caption);
    question.initialFolder = initialFolder;
    questions_.push_back(question);
    const Answer answer = Next();
    if (!answer.confirmed || answer.paths.isEmpty()) return false;
    folder = answer.paths.front();
    return true;
  }

  bool AskLineNumber(int lineCount, int& line) override {
    Question question = Make(Kind::kLineNumber, QString());
    question.lineCount = lineCount;
    questions_.push_back(question);
    const Answer answer = Next();
    if (!answer.confirmed) return false;
    line = answer.line;
    return true;
  }

  bool ChooseEncoding(const CPINFOEXArray& list, int& codePage, const QString& caption) override {
    Question question = Make(Kind::kEncoding, caption);
    for (const auto& record : list) question.codePages.push_back(record.codePage);
    question.codePage = codePage;
    questions_.push_back(question);
    const Answer answer = Next();
    if (!answer.confirmed) return false;
    codePage = answer.codePage;
    return true;
  }

 private:
  static Question Make(Kind kind, const QString& caption) {
    Question question;
    question.kind = kind;
    question.caption = caption;
    return question;
  }

  // An unscripted question is answered as cancelled.
  Answer Next() {
    if (answers_.empty()) return Answer{};
    Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  std::deque<Answer> answers_;
  std::function<void()> whenAsked_;
  std::vector<Question> questions_;
};

}  // namespace tarvolex::ide::testing
