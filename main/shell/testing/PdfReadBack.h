#pragma once
// A PDF file as the print jobs write it, read back: its page objects and the drawing of a page
// (its content stream inflated).
#include <zlib.h>

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <vector>

namespace zxtest {

inline QByteArray PdfBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The numbers of the content objects of the pages, in page order.
inline std::vector<int> PdfPageContents(const QByteArray& pdf) {
  static const QRegularExpression page("/Type\\s*/Page[^s][^>]*?/Contents\\s+(\\d+)\\s+0\\s+R",
                                       QRegularExpression::DotMatchesEverythingOption);
  std::vector<int> contents;
  for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext();)
    contents.push_back(it.next().captured(1).toInt());
  return contents;
}

inline int PdfPageCount(const QByteArray& pdf) {
  static const QRegularExpression page("/Type\\s*/Page[^s]");
  int count = 0;
  for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++count;
  return count;
}

// The inflated stream of the object; empty when it has none.
inline QByteArray PdfStream(const QByteArray& pdf, int object) {
  const QByteArray head = "\n" + QByteArray::number(object) + " 0 obj";
  const qsizetype at = pdf.indexOf(head);
  if (at < 0) return {};
  qsizetype start = pdf.indexOf("stream", at);
  const qsizetype end = pdf.indexOf("endstream", at);
  if (start < 0 || end < 0 || start > end) return {};
  start += 6;
  while (start < end && (pdf[start] == '\r' || pdf[start] == '\n')) ++start;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return {};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.constData() + start));
  z.avail_in = static_cast<uInt>(end - start);
  QByteArray out;
  char buffer[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
  }
  inflateEnd(&z);
  return out;
}

// The path operators a page's drawing holds (its lines, moves and rectangles).
inline int PdfPathOperators(const QByteArray& content) {
  static const QRegularExpression op("\\s(l|m|re|c)\\s");
  int count = 0;
  for (auto it = op.globalMatch(QString::fromLatin1(content)); it.hasNext(); it.next()) ++count;
  return count;
}

}  // namespace zxtest
