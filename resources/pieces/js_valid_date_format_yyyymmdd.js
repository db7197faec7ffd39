ov_date_formats.yyyymmdd = 'yyyy/mm/dd';
