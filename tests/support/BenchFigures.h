// The figures of a benchmark measured in several rounds, told as minimum, median and maximum: a
// shared machine makes one round's figure unreliable, and a ratio is best taken between rounds
// run side by side.
#pragma once

#include <QString>
#include <algorithm>
#include <vector>

class BenchFigures {
  public:
    void Add(double value) { values_.push_back(value); }
    bool IsEmpty() const { return values_.empty(); }
    double Min() const { return IsEmpty() ? 0 : *std::min_element(values_.begin(), values_.end()); }
    double Max() const { return IsEmpty() ? 0 : *std::max_element(values_.begin(), values_.end()); }
    double Median() const {
        if (IsEmpty()) {
            return 0;
        }
        std::vector<double> sorted = values_;
        std::sort(sorted.begin(), sorted.end());
        const size_t middle = sorted.size() / 2;
        return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    }
    // "min 12 / median 13 / max 15" with the given number of decimals.
    QString Text(int decimals = 0) const {
        return QStringLiteral("min %1 / median %2 / max %3")
            .arg(Min(), 0, 'f', decimals)
            .arg(Median(), 0, 'f', decimals)
            .arg(Max(), 0, 'f', decimals);
    }

  private:
    std::vector<double> values_;
};
