// TipsOfTheDay: the tip-of-the-day window's texts and its pick, without the window (winTips):
// the eighteen tips in their order, looked up when the window opens ("winTips." and the
// constant's name; their numbers skip 15), and a fresh draw over all of them for each pick, so
// the same tip may come twice in a row.
#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace TipsOfTheDay {

QStringList LosTips();
// An index from 0 to count - 1, both ends included; 0 when count is 0.
int ElegirTip(int count, QRandomGenerator& random);

QString kTituloTips();
QString kSabiaQue();
QString kNoMostrar();
QString kCerrar();

}  // namespace TipsOfTheDay
