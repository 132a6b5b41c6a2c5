// XML throughput: writes and reads a generated project-like document of
// about 20 MB with the engine's XML classes, and reads the same bytes with
// Qt's QXmlStreamReader in the same run. Prints MB/s (MB = 10^6 bytes of the
// UTF-8 file) for each, the ratio to Qt, and the reading rate at a quarter
// and a half of the size, which stays flat while reading is linear.
//
//   xml_bench [megabytes]     (default 20)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <QByteArray>
#include <QXmlStreamReader>

#include "engine/base/Format.h"
#include "engine/front/xml/XMLIO.h"

namespace {

using tarvolex::CXMLNode;
using tarvolex::XMLIO;

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of a few runs, so a stray pause of the machine does not count.
double BestSeconds(int runs, const std::function<void()>& work) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) best = std::min(best, Seconds(work));
  return best;
}

// Records like a project file's, with attributes, values that need escaping
// and some text outside the ANSI code page, until the image passes bytes.
CXMLNode GenerateDocument(size_t bytes) {
  CXMLNode root(u"project");
  root.AddAttr(u"name", u"Benchmark & <generated>");
  root.AddAttr(u"version", u"2");
  size_t size = 0;
  for (int i = 0; size < bytes; ++i) {
    const std::u16string number = tarvolex::FromUtf8(std::to_string(i));
    CXMLNode file(u"fileinfo");
    file.AddAttr(u"path", u"TestFiles/Тест " + number + u".txt");
    file.AddAttr(u"type", i % 7 == 0 ? u"1" : u"3");
    file.AddAttr(u"codepage", u"65001");
    CXMLNode name(u"name");
    name.SetValue(u"file " + number + u" of the generated project");
    file.children.Add(name);
    CXMLNode note(u"note");
    note.SetValue(u"a < b && c > d: \"quoted\" text with 文法 and line " + number);
    file.children.Add(note);
    CXMLNode breakpoints(u"breakpoints");
    for (int line = 1; line <= 3; ++line) {
      CXMLNode breakpoint(u"line");
      breakpoint.SetValue(tarvolex::FromUtf8(std::to_string(line * 10 + i % 10)));
      breakpoints.children.Add(breakpoint);
    }
    file.children.Add(breakpoints);
    size += tarvolex::ToUtf8(file.GetImage(1)).size();
    root.children.AddMoved(std::move(file));
  }
  return root;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every element, attribute and text read, as a reader that builds nothing.
long long QtRead(const QByteArray& bytes) {
  QXmlStreamReader reader(bytes);
  long long characters = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        characters += reader.name().size();
        for (const QXmlStreamAttribute& attribute : reader.attributes()) characters += attribute.value().size();
        break;
      case QXmlStreamReader::Characters:
        characters += reader.text().size();
        break;
      default:
        break;
    }
  }
  if (reader.hasError()) {
    std::fprintf(stderr, "Qt: %s\n", reader.errorString().toUtf8().constData());
    std::exit(1);
  }
  return characters;
}

}  // namespace

int main(int argc, char** argv) {
  const double megabytes = argc > 1 ? std::atof(argv[1]) : 20.0;
  if (megabytes <= 0) {
    std::fprintf(stderr, "usage: xml_bench [megabytes]\n");
    return 2;
  }
  char folderPattern[] = "/tmp/tarvo-xml-bench-XXXXXX";
  if (::mkdtemp(folderPattern) == nullptr) return 1;
  const std::filesystem::path folder = folderPattern;
  const int runs = 3;

  std::printf("%-34s %10s %10s %10s\n", "", "MB", "seconds", "MB/s");
  const auto report = [](const char* what, double mb, double seconds) {
    std::printf("%-34s %10.2f %10.3f %10.2f\n", what, mb, seconds, mb / seconds);
  };

  double fullReadRate = 0;
  double qtRate = 0;
  double saveRate = 0;
  for (const double fraction : {0.25, 0.5, 1.0}) {
    CXMLNode document = GenerateDocument(static_cast<size_t>(megabytes * fraction * 1e6));
    const std::string path = (folder / "bench.xml").string();
    const std::u16string widePath = tarvolex::FromUtf8(path);
    XMLIO writer;
    const double save = BestSeconds(runs, [&] {
      if (!writer.SaveFile(widePath, document)) std::exit(1);
    });
    const std::string bytes = ReadBytes(path);
    const double mb = static_cast<double>(bytes.size()) / 1e6;
    std::u16string image;
    const double write = BestSeconds(runs, [&] { image = document.GetImage(0); });

    XMLIO reader;
    CXMLNode root;
    const double readFile = BestSeconds(runs, [&] {
      if (!reader.ParseFile(widePath, root)) std::exit(1);
    });
    const double parse = BestSeconds(runs, [&] {
      if (!reader.Parse(image)) std::exit(1);
    });
    const QByteArray qtBytes(bytes.data(), static_cast<qsizetype>(bytes.size()));
    long long qtCharacters = 0;
    const double qt = BestSeconds(runs, [&] { qtCharacters = QtRead(qtBytes); });

    std::printf("-- %.0f%% of the size\n", fraction * 100);
    if (fraction == 1.0) {
      report("write: tree to image (UTF-16)", mb, write);
      report("write: SaveFile (UTF-8 file)", mb, save);
      report("read: Parse (UTF-16 text)", mb, parse);
    }
    report("read: ParseFile (UTF-8 file)", mb, readFile);
    report("read: QXmlStreamReader (UTF-8)", mb, qt);
    if (fraction == 1.0) {
      fullReadRate = mb / readFile;
      qtRate = mb / qt;
      saveRate = mb / save;
    }
  }
  std::printf("ParseFile is %.1fx slower than QXmlStreamReader; SaveFile writes at %.1fx ParseFile's rate\n",
              qtRate / fullReadRate, saveRate / fullReadRate);
  std::filesystem::remove_all(folder);
  return 0;
}
