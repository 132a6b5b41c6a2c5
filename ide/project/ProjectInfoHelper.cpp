#include "ide/project/ProjectInfoHelper.h"

#include <array>
#include <unordered_set>

#include "engine/base/CPINFOEXArray.h"
#include "engine/front/xml/XMLIO.h"
#include "ide/project/NumberText.h"
#include "ide/text/PathUtils.h"

namespace tarvolex::ide {
namespace {

std::u16string Text(const QString& text) { return text.toStdU16String(); }
QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

std::u16string BoolText(BOOL value) { return value ? u"true" : u"false"; }
std::u16string NumberText(int value) { return Text(QString::number(value)); }

// "true" and "false" exactly; any other text keeps the default.
void ReadBoolAttribute(const CXMLNode& element, const std::u16string& name, BOOL& value) {
  std::u16string text;
  if (!element.GetAttrValue(name, text)) return;
  if (text == u"true") value = TRUE;
  else if (text == u"false") value = FALSE;
}

// A relative path written on Windows uses "\"; on reading it takes "/".
// A full path is kept as it is: "\" is an ordinary character in a name here.
QString NormalisedPath(const QString& stored) {
  if (stored.startsWith(kPathSeparator)) return stored;
  QString path = stored;
  path.replace(u'\\', kPathSeparator);
  return path;
}

// The targets in their write order with the value of their "type".
struct TargetSlot {
  const char16_t* type;
  CSourceCodeInfo ProjectInfo::*target;
};
constexpr std::array<TargetSlot, 4> kTargets = {{
    {u"cpp", &ProjectInfo::cppTarget},
    {u"cs", &ProjectInfo::csTarget},
    {u"java", &ProjectInfo::javaTarget},
    {u"vb", &ProjectInfo::vbTarget},
}};

// The kind of a target file by its extension; UNKNOWN for the others.
SourceFile::TYPE TypeOfTargetFile(const QString& name) {
  const QString extension = GetFileExtension(name).toUpper();
  if (extension == QStringLiteral("H")) return SourceFile::CPP_PARSER_H;
  if (extension == QStringLiteral("CPP")) return SourceFile::CPP_PARSER_CPP;
  if (extension == QStringLiteral("CS")) return SourceFile::CS_PARSER;
  if (extension == QStringLiteral("VB")) return SourceFile::VB_PARSER;
  if (extension == QStringLiteral("JAVA")) return SourceFile::JAVA_PARSER;
  return SourceFile::UNKNOWN;
}

CXMLNode TextElement(const std::u16string& name, const std::u16string& text) {
  CXMLNode element(name);
  element.SetValue(text);
  return element;
}

}  // namespace

BOOL CProjectInfoHelper::WriteProjectFile(const QString& path, const ProjectInfo& info) {
  const QString projectFolder = GetFolderPart(path);
  CXMLNode root(u"project");
  root.AddAttr(u"name", Text(info.name));
  root.AddAttr(u"cp", NumberText(info.codePage));

  for (int index = 0; index < static_cast<int>(info.files.size()); ++index) {
    const TestFileInfo& file = info.files[static_cast<std::size_t>(index)];
    const bool isGrammar = index == info.grammarIndex;
    CXMLNode entry(u"fileinfo");
    if (isGrammar) {
      entry.AddAttr(u"type", u"grammar");
    } else if (index == info.activeTestIndex) {
      entry.AddAttr(u"type", u"test");
    }
    if (!isGrammar) entry.AddAttr(u"batch", BoolText(file.batch));
    entry.AddAttr(u"wnd", BoolText(file.window));
    entry.AddAttr(u"cp", NumberText(file.codePage));
    const QString stored = projectFolder.isEmpty() ? file.path.trimmed() : MakeRelativePath(file.path, projectFolder);
    entry.children.AddMoved(TextElement(u"path", Text(stored)));
    entry.children.AddMoved(TextElement(u"breakpoints", Text(FormatBreakpoints(file.breakpoints))));
    root.children.AddMoved(std::move(entry));
  }

  for (const TargetSlot& slot : kTargets) {
    const CSourceCodeInfo& target = info.*slot.target;
    if (target == CSourceCodeInfo::NIL) continue;
    CXMLNode code(u"code");
    code.AddAttr(u"type", slot.type);
    WriteCodeTarget(target, code);
    root.children.AddMoved(std::move(code));
  }

  // XMLIO writes a temporary file and renames it over the old one.
  XMLIO writer;
  return writer.SaveFile(Text(path), root) ? TRUE : FALSE;
}

BOOL CProjectInfoHelper::ReadProjectFile(const QString& path, ProjectInfo& info) {
  info.files.clear();
  info.grammarIndex = -1;
  info.activeTestIndex = -1;

  XMLIO reader;
  CXMLNode root;
  if (!reader.ParseFile(Text(path), root) || root.GetName() != u"project") return FALSE;

  std::u16string text;
  if (root.GetAttrValue(u"name", text)) info.name = Text(text);
  info.codePage = root.GetAttrValue(u"cp", text) ? LeadingInteger(Text(text)) : GetACP();

  BOOL complete = TRUE;
  for (int child = 0; child < root.children.GetSize(); ++child) {
    const CXMLNode element = root.children.GetAt(child);
    if (element.GetName() == u"code") {
      if (!element.GetAttrValue(u"type", text)) continue;
      for (const TargetSlot& slot : kTargets)
        if (text == slot.type) info.*slot.target = ReadCodeTarget(element);
      continue;
    }
    if (element.GetName() != u"fileinfo") continue;

    CXMLNode part;
    if (!element.children.GetNodeByName(u"path", part)) {
      complete = FALSE;
      continue;
    }
    TestFileInfo file;
    file.path = NormalisedPath(Text(part.GetValue()));
    if (element.children.GetNodeByName(u"breakpoints", part)) ParseBreakpoints(Text(part.GetValue()), file.breakpoints);
    // Roles point at the entry's place in the list, which is the count of
    // "fileinfo" elements before it as long as none was dropped.
    const int index = static_cast<int>(info.files.size());
    if (element.GetAttrValue(u"type", text)) {
      if (text == u"grammar") info.grammarIndex = index;
      else if (text == u"test") info.activeTestIndex = index;
    }
    ReadBoolAttribute(element, u"batch", file.batch);
    ReadBoolAttribute(element, u"wnd", file.window);
    if (element.GetAttrValue(u"cp", text)) file.codePage = LeadingInteger(Text(text));
    info.files.push_back(std::move(file));
  }
  return complete;
}

void CProjectInfoHelper::WriteCodeTarget(const CSourceCodeInfo& target, CXMLNode& element) {
  element.children.AddMoved(TextElement(u"class", target.GetClassNameW()));
  CXMLNode files(u"files");
  for (int i = 0; i < target.GetSourceFileCount(); ++i)
    files.children.AddMoved(TextElement(u"file", target.GetSourceFile(i)->GetName()));
  element.children.AddMoved(std::move(files));
  element.children.AddMoved(TextElement(u"code_folder", target.GetCodeFolder()));
  element.children.AddMoved(TextElement(u"test_proj_folder", target.GetTestProjFolder()));
}

CSourceCodeInfo CProjectInfoHelper::ReadCodeTarget(const CXMLNode& element) {
  CSourceCodeInfo target;
  for (int child = 0; child < element.children.GetSize(); ++child) {
    const CXMLNode part = element.children.GetAt(child);
    const std::u16string& name = part.name;
    if (name == u"class") {
      target.SetClassName(part.GetValue());
    } else if (name == u"code_folder") {
      target.SetCodeFolder(part.GetValue());
    } else if (name == u"test_proj_folder") {
      target.SetTestProjFolder(part.GetValue());
    } else if (name == u"files") {
      for (int i = 0; i < part.children.GetSize(); ++i) {
        const std::u16string fileName = part.children.GetAt(i).GetValue();
        const SourceFile::TYPE type = TypeOfTargetFile(Text(fileName));
        if (type == SourceFile::UNKNOWN) continue;
        SourceFile* file = target.AddNewSourceFile();
        file->SetName(fileName);
        file->Type() = type;
        file->Cathegory() = SourceFile::REQUIRED_SOURCE;
      }
    }
  }
  return target;
}

QString CProjectInfoHelper::FormatBreakpoints(const CIntArrayEx& list) {
  QStringList numbers;
  for (int number : list) numbers.append(QString::number(number));
  return numbers.join(u',');
}

void CProjectInfoHelper::ParseBreakpoints(const QString& text, CIntArrayEx& list) {
  list.RemoveAll();
  // A hostile file may hold a very long list: repeats are found in a set, not by a
  // search of the list for every number.
  std::unordered_set<int> seen;
  for (const QString& piece : text.split(u',')) {
    const QString trimmed = piece.trimmed();
    if (trimmed.isEmpty()) continue;
    const int number = LeadingInteger(trimmed);
    if (seen.insert(number).second) list.Add(number);
  }
}

}  // namespace tarvolex::ide
