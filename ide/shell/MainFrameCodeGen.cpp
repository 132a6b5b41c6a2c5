// The code-generation commands of the main frame: C++, C#, VB.NET and Java parser sources
// and test projects, through the options dialogs, the engine's generators and the
// generated-file reader and writer.
#include <QDialog>
#include <memory>

#include "engine/codegen/cpp/CppSourceCodeGenerator.h"
#include "engine/codegen/lang/ManagedSourceCodeGenerator.h"
#include "ide/project/SourceCodeFiles.h"
#include "ide/shell/CodeFilesDialogs.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/MainFrame.h"
#include "ide/text/FileUtils.h"
#include "ide/text/PathUtils.h"

namespace tarvolex::ide {

namespace {

constexpr char16_t kNotBuiltText[] = u"Unable to create generate source files.\nThe grammar was not compiled or has errors.";
constexpr char16_t kSignatureText[] =
    u"ATTENTION ! Read carefully !\n\nOptional Unicode signature ( \u201CByte Order Mark\u201D ) seem to be missing in "
    u"the\nexpressions of defined tokens. This may result in parsing error or unexpected\nresults if the test Unicode "
    u"file contains this signature in the first bytes.\nNote, that Tarvolex IDE handles this by default but the target "
    u"parser must take\ncare about this explicitly ( for more information please read the manual ).\nDo you want to "
    u"edit your grammar and add \u201CByte Order Mark\u201D support ( Yes button )\nor to continue and generate parser "
    u"source code anyway ( No button ) ?";
constexpr char16_t kUpdateQuestion[] =
    u"There are source code files in the target location. Would you like to update them ?\nNote, that if you press "
    u"\"Yes\" only minimal required changes will be applied to the files, \nif you press \"No\" all source code files "
    u"will be completely regenerated.";
constexpr char16_t kRegenerateQuestion[] =
    u"There are source code files in the target location, however they can not be updated. \nWould you like "
    u"completely regenerate them ?";
constexpr char16_t kUpdateFailedText[] = u"Failed to update source code files.";

QString Text(const char16_t* text) { return QString::fromUtf16(text); }

// One language's command: its dialog kind, the project's record and the generator.
struct GenerationTarget {
  CSourceFilesDialog::Kind kind;
  CSourceCodeInfo& (CProjectController::*record)();
  std::unique_ptr<CSourceCodeGenerator> (*makeGenerator)();
};

// By dialog kind.
const GenerationTarget kTargets[] = {
    {CSourceFilesDialog::kCpp, &CProjectController::GetCppCodeInfo,
     [] { return std::unique_ptr<CSourceCodeGenerator>(new CCppSourceCodeGenerator); }},
    {CSourceFilesDialog::kCs, &CProjectController::GetCsCodeInfo,
     [] { return std::unique_ptr<CSourceCodeGenerator>(new CCsSourceCodeGenerator); }},
    {CSourceFilesDialog::kVb, &CProjectController::GetVbCodeInfo,
     [] { return std::unique_ptr<CSourceCodeGenerator>(new CVbNetSourceCodeGenerator); }},
    {CSourceFilesDialog::kJava, &CProjectController::GetJavaCodeInfo,
     [] { return std::unique_ptr<CSourceCodeGenerator>(new CJavaSourceCodeGenerator); }},
};

}  // namespace

void CMainFrame::OnGenerateFiles(int id) {
  switch (id) {
    case ID_GENERATE_CPP: OnGenerateCpp(); break;
    case ID_GENERATE_CSHARP: OnGenerateCs(); break;
    case ID_GENERATE_VBNET: OnGenerateVbNet(); break;
    case ID_GENERATE_JAVA: OnGenerateJava(); break;
    default: break;
  }
}

void CMainFrame::OnGenerateCpp() { GenerateTarget(CSourceFilesDialog::kCpp); }
void CMainFrame::OnGenerateCs() { GenerateTarget(CSourceFilesDialog::kCs); }
void CMainFrame::OnGenerateVbNet() { GenerateTarget(CSourceFilesDialog::kVb); }
void CMainFrame::OnGenerateJava() { GenerateTarget(CSourceFilesDialog::kJava); }

void CMainFrame::GenerateTarget(int kind) {
  const GenerationTarget& language = kTargets[kind];
  // 1-2. A built grammar, and the user's word on a missing signature.
  if (!m_grammarReady || !m_engine.GrammarValidAndDfaTablesReady()) {
    m_prompt->MessageBox(Text(kNotBuiltText), QStringLiteral("Info"), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (m_signatureWarningPending &&
      m_prompt->MessageBox(Text(kSignatureText), QStringLiteral("Warning"), MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
    return;

  // 3-4. The active test file and the defaults.
  CProjectController& project = m_projectController;
  ITextFile* testFile = project.GetActiveTestFile();
  const QString testFilePath = testFile ? testFile->GetPath() : QString();
  const int testFileCodePage = testFile ? testFile->GetCodePage() : -2;
  const QString className = project.GetProjectName();
  const QString codeFolder = project.GetProjectFolder();
  const QString testFolder =
      language.kind == CSourceFilesDialog::kCpp ? EnsureTrailingBackslash(codeFolder) + QStringLiteral("Test") : codeFolder;

  // 5-6. The options; a changed record goes into the project.
  CSourceCodeInfo& record = (project.*language.record)();
  std::unique_ptr<CSourceFilesDialog> dialog;
  if (language.kind == CSourceFilesDialog::kCpp) {
    auto cpp = std::make_unique<CCppFilesDialog>(*m_prompt, this);
    cpp->SetCodeInfo(record, className, codeFolder, testFolder);
    dialog = std::move(cpp);
  } else {
    auto net = std::make_unique<CNetFilesDialog>(*m_prompt, this);
    net->SetCodeInfo(record, className, codeFolder, testFolder, language.kind);
    dialog = std::move(net);
  }
  const int answer = m_codeDialogRunner ? m_codeDialogRunner(*dialog) : dialog->DoModal();
  if (answer != QDialog::Accepted) return;
  // Note [record and request]: the project keeps what the dialog filled in; the
  // generators work on a copy, so the files they add (and their texts) never reach the
  // project, and an unchanged dialog compares equal next time.
  CSourceCodeInfo request = dialog->GetCodeInfo();
  dialog.reset();
  if (request != record) {
    record = request;
    project.SetModified(true);
  }

  // 7-9. Saved files, the tables, the request's encodings and test-project target.
  project.SaveFiles();
  const std::u16string lexerImage = m_engine.GetLexerImage();
  const std::u16string dfaImage = m_engine.GetDfaTableImage();
  request.SetTestFilePath4TestProj(testFilePath.toStdU16String());
  request.SetTestFileEncoding4TestProj(static_cast<unsigned int>(testFileCodePage));
  request.SetTargetParserEncoding(static_cast<unsigned int>(project.GetCodePage()));
  if (language.kind == CSourceFilesDialog::kJava)
    request.SetTestProjTarget(CSourceCodeInfo::VS6);
  else
    request.SetTestProjTarget(m_settings.m_msvsVersion == kMsvs2008 ? CSourceCodeInfo::VS2008 : CSourceCodeInfo::VS2005);

  // 10. The generator.
  const std::unique_ptr<CSourceCodeGenerator> generator = language.makeGenerator();
  generator->Init(&m_engine.GetGrammar(), lexerImage, dfaImage);
  RunCodeGenerator(*generator, request);
}

void CMainFrame::RunCodeGenerator(CSourceCodeGenerator& generator, CSourceCodeInfo& info) {
  const std::u16string installFolder =
      (m_codeInstallFolder.isEmpty() ? GetModuleFolder() : m_codeInstallFolder).toStdU16String();
  CSourceCodeFileWriter writer(m_messageTarget, *m_prompt);
  // A generator that refuses says why; nothing is written for that part.
  const auto refused = [&] {
    if (!generator.GetLastErrorText().empty())
      WriteOutputLine(QString::fromStdU16String(generator.GetLastErrorText()), true);
  };

  generator.CreateRequiredCodeInfo(info);
  if (info.GenerateParserSource()) {
    info.UpdateParserSource() = info.GenerateParserSource();
    bool regenerate = false;
    CSourceCodeFileReader reader(m_messageTarget);
    // Note [unread source]: an update needs every existing text; when one could not be
    // read, the sources are only replaced after the "can not be updated" question.
    const bool allRead = reader.ReadExistingSources(info);
    if (allRead && generator.CanUpdateExistingCode(info)) {
      const int answer =
          m_prompt->MessageBox(Text(kUpdateQuestion), QStringLiteral("Attention"), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
      if (answer == IDYES) {
        if (generator.UpdateExistingCode(installFolder, info)) {
          writer.WriteParserSources(info);
        } else {
          m_prompt->MessageBox(Text(kUpdateFailedText), QStringLiteral("Error"), MB_OK | MB_ICONERROR);
          WriteOutputLine(Text(kUpdateFailedText), true);
          refused();
        }
      } else if (answer == IDNO) {
        regenerate = true;
      }
    } else if (generator.CodeIsMissing(info)) {
      regenerate = true;
    } else if (m_prompt->MessageBox(Text(kRegenerateQuestion), QStringLiteral("Attention"),
                                    MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
      regenerate = true;
    }
    if (regenerate) {
      if (generator.GenerateCode(installFolder, info))
        writer.WriteParserSources(info);
      else
        refused();
    }
  }
  if (info.GenerateTestProj()) {
    if (generator.GenerateTestProjectCode(installFolder, info))
      writer.WriteTestProject(info);
    else
      refused();
  }
}

}  // namespace tarvolex::ide
